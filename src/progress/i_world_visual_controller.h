#pragma once
// What applies a world's colours and background to the scene.
namespace game {

class WorldData;

class IWorldVisualController {
 public:
  virtual ~IWorldVisualController() = default;
  virtual void ApplyWorld(const WorldData& worldData) = 0;
};

}  // namespace game
