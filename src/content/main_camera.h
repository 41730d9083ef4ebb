#pragma once
// The gameplay camera: behind and above the player, looking along +Z down the corridor.
#include "engine/core/math.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

struct MainCameraPlacement {
  // Far enough back that the whole corridor fits across a portrait screen at the player's
  // depth: a player at its side bound stays in view even though the camera follows by only
  // an eighth of its offset.
  static inline const engine::Vector3 Position{0.0f, 3.8f, -11.0f};
  // Pitched down a little, the same 10 degrees the trail drifts upwards by.
  static constexpr float PitchDegrees = 10.0f;
  static constexpr float FieldOfView = 65.0f;
};

// Adds the main camera to `root` and places it.
engine::Camera* BuildMainCamera(engine::SceneObject& root);

}  // namespace game
