#pragma once
// Generates a whole level at once and queues every wall, then the finish wall, at the spawner.
#include <memory>
#include <vector>

#include "src/level/level_settings.h"
#include "src/level/wall_data_list.h"
#include "src/level/normal_generation_behaviour.h"
#include "src/level/pattern_generation_behaviour.h"

namespace game {

class LevelSpawner;
struct WallData;

class LevelGenerator {
 public:
  explicit LevelGenerator(LevelSpawner& levelSpawner);

  void UpdateSettings(const LevelSettings& settings);
  // The walls in generation order (increasing depth).
  WallDataList GenerateLevel();

 private:
  size_t ExpectedWallCount(float length) const;

  LevelSpawner& _levelSpawner;
  LevelSettings _settings;
  NormalGenerationBehaviour _normalGenerationBehaviour;
  PatternGenerationBehaviour _patternGenerationBehaviour;
};

}  // namespace game
