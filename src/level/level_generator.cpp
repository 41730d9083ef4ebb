#include "src/level/level_generator.h"

#include "src/core/main_constants.h"
#include "src/level/generation_random.h"
#include "src/level/level_spawner.h"
#include "src/level/wall_data.h"

namespace game {

namespace gr = generation_random;

LevelGenerator::LevelGenerator(LevelSpawner& levelSpawner) : _levelSpawner(levelSpawner) {}

void LevelGenerator::UpdateSettings(const LevelSettings& settings) {
  _settings = settings;
  _normalGenerationBehaviour.Init(settings.normalSettings, settings.doorScore);
  _patternGenerationBehaviour.Init(settings.patternSettings, settings.doorScore);
  _patternGenerationBehaviour.SetPatternWallStep(settings.patternSettings.wallStep);
}

std::vector<std::shared_ptr<WallData>> LevelGenerator::GenerateLevel() {
  std::vector<std::shared_ptr<WallData>> result;
  const float length = _settings.maxLevelSpeed * _settings.levelDuration;
  int position = MainConstants::SpawnDistance;
  while (length > static_cast<float>(position)) {
    if (gr::Value() < _settings.patternSettings.chance) {
      std::vector<std::shared_ptr<WallData>> walls = _patternGenerationBehaviour.GeneratePattern(position, length);
      _levelSpawner.SpawnPattern(walls);
      result.insert(result.end(), walls.begin(), walls.end());
      position += gr::IntRange(static_cast<int>(_settings.normalSettings.wallStep.x),
                               static_cast<int>(_settings.normalSettings.wallStep.y));
    } else {
      std::shared_ptr<WallData> wall = _normalGenerationBehaviour.GenerateWall(position);
      result.push_back(wall);
      _levelSpawner.AddWallForSpawn(std::move(wall));
    }
  }
  _levelSpawner.AddFinishWallForSpawn(position);
  return result;
}

}  // namespace game
