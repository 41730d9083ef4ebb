#pragma once
// The live walls (by increasing depth) and the finish wall, for collision detection.
#include <vector>

namespace game {

class ILevelWall;
class ILevelFinishWall;

class ILevelPartsGetter {
 public:
  virtual ~ILevelPartsGetter() = default;
  virtual const std::vector<ILevelWall*>& GetWalls() const = 0;
  virtual ILevelFinishWall* GetFinishWall() const = 0;
};

}  // namespace game
