#pragma once
// The level part of the game scene as it is laid out: the main camera with the game screen, the
// object pools, the level root with its controller and spawner, the speed streaks with the world
// visual controller, the background, the player and the touch listener. Each is a root object of
// the scene being built, in that order.
#include "engine/core/handle.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class LevelController;
class LevelSpawner;
class ObjectsPool;
class PlayerController;
class UserActionListener;
class WorldVisualController;

struct LevelRig {
  engine::Handle<engine::SceneObject> cameraObject;
  engine::Handle<engine::SceneObject> poolObject;
  engine::Handle<engine::SceneObject> levelObject;
  engine::Handle<engine::SceneObject> effectsObject;
  engine::Handle<engine::SceneObject> backgroundObject;
  engine::Handle<engine::SceneObject> playerObject;
  engine::Handle<engine::SceneObject> inputObject;

  engine::Camera* camera = nullptr;
  ObjectsPool* pool = nullptr;
  LevelController* controller = nullptr;
  LevelSpawner* spawner = nullptr;
  PlayerController* player = nullptr;
  UserActionListener* listener = nullptr;
  WorldVisualController* worldVisualController = nullptr;
};

// Registers the level's object templates afresh (their caches outlive an engine reset) and
// builds the rig. Nothing is initialised: that is the game flow's start-up.
LevelRig BuildLevelRig();

}  // namespace game
