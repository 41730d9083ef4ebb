#pragma once
// Stands where a finish wall that could not be made should be, so that the level still ends
// when the player gets there. It rides on the spawner, which stays at the finish depth once
// the last command has run; there is nothing to blow or give back.
#include "src/level/level_finish_wall.h"

namespace game {

class FinishDepthMarker final : public ILevelFinishWall {
 public:
  explicit FinishDepthMarker(engine::Transform& transform) : _transform(transform) {}
  void Init() override {}
  void Destroy() override {}
  engine::Transform& GetTransform() override { return _transform; }
  void Blow(float, float) override {}

 private:
  engine::Transform& _transform;
};

}  // namespace game
