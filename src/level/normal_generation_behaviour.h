#pragma once
// Ordinary walls: a random door position, sometimes a moving door, a random spacing.
#include <memory>

#include "src/level/level_settings.h"

namespace game {

struct WallData;

class NormalGenerationBehaviour {
 public:
  void Init(const NormalSettings& settings, int doorScore);
  // Makes the wall at `currentWallPosition` and advances it by one spacing.
  std::shared_ptr<WallData> GenerateWall(int& currentWallPosition);
  // Advances by one spacing without making a wall.
  void MoveToNext();

 private:
  int _currentWallPosition = 0;
  int _doorScore = 0;
  NormalSettings _settings;
};

}  // namespace game
