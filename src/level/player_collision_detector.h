#pragma once
// Compares the player with the live walls along depth and, for the first wall just reached,
// with its door along X. One wall per frame; the finish wall first.
#include "engine/core/math.h"

namespace game {

class ILevelPartsGetter;
class ILevelCollisionHandler;

class PlayerCollisionDetector {
 public:
  void Init(ILevelPartsGetter& partsGetter, ILevelCollisionHandler& levelCollisionHandler);
  void DetectCollision(const engine::Vector3& currentPosition);

 private:
  ILevelPartsGetter* _partsGetter = nullptr;
  ILevelCollisionHandler* _levelCollisionHandler = nullptr;
};

}  // namespace game
