#include "src/level/level_generator.h"

#include <algorithm>
#include <span>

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

// Enough room for every wall the walk can place, so the list is allocated once: each wall
// advances the position by at least the shortest step, and a pattern begun just short of the
// end may run on past it. Only a hint; capped against degenerate settings.
size_t LevelGenerator::ExpectedWallCount(float length) const {
  int step = std::min(static_cast<int>(_settings.normalSettings.wallStep.x), static_cast<int>(_settings.normalSettings.wallStep.y));
  if (_settings.patternSettings.chance > 0.0f) step = std::min(step, _settings.patternSettings.wallStep);
  const float span = length - static_cast<float>(MainConstants::SpawnDistance);
  if (step < 1 || !(span > 0.0f)) return 0;
  constexpr float kMaxHint = 4096.0f;
  const float walls = span / static_cast<float>(step) + 1.0f + static_cast<float>(MainConstants::MaxPatternDistance);
  return static_cast<size_t>(std::min(walls, kMaxHint));
}

WallDataList LevelGenerator::GenerateLevel() {
  WallDataList result;
  const float length = _settings.maxLevelSpeed * _settings.levelDuration;
  result.reserve(ExpectedWallCount(length));
  int position = MainConstants::SpawnDistance;
  while (length > static_cast<float>(position)) {
    if (gr::Value() < _settings.patternSettings.chance) {
      const size_t first = result.size();
      _patternGenerationBehaviour.GeneratePattern(position, length, result);
      _levelSpawner.SpawnPattern(std::span<const std::shared_ptr<WallData>>(result).subspan(first));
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
