#include "tests/support/level_scene.h"

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "src/content/level_rig.h"
#include "src/level/level_controller.h"
#include "src/level/level_spawner.h"
#include "src/pooling/object_creator.h"
#include "src/pooling/objects_pool.h"
#include "src/player/game_screen.h"
#include "src/player/player_control_behaviour.h"
#include "src/player/player_controller.h"
#include "src/player/player_trail_controller.h"
#include "src/player/user_action_listener.h"
#include "src/progress/asset_manager.h"
#include "src/progress/static_data_bundle.h"
#include "src/progress/world_module.h"
#include "src/progress/world_static_data.h"
#include "src/core/ui_event_manager.h"
#include "src/visuals/world_visual_controller.h"

namespace testing_support {

using namespace game;

LevelScene::LevelScene(const Options& options) {
  _progress.league = options.league;
  _progress.totalProgress = options.totalProgress;
  _progress.currentLevel = options.level;

  _rig = BuildLevelRig();
  ObjectCreator::Initialize(_rig.pool);

  // As the game flow's own set-up does it.
  _controlBehaviour = std::make_unique<PlayerControlBehaviour>(*_rig.listener, _rig.player->transform());
  _rig.player->Init(*_controlBehaviour);
  _playerAdapter = std::make_unique<PlayerControllerLevelPlayer>(*_rig.player);
  // The stand-in flow plays the progress's current level, and at the finish disables the level
  // as the real flow does; there are no windows, no slow motion and no advertisements.
  _gameManager.onStartGame = [this] {
    _progress.StartLevel(_progress.currentLevel);
    _rig.controller->StartGame(_progress.currentLevel);
  };
  _gameManager.onCompleteLevel = [this] {
    _rig.controller->DisableLevel();
    _progress.RegisterCompleteLevel();
  };
  _gameManager.onSimulateLevelActive = [this] { _rig.controller->SimulateLevelActive(); };
  _rig.controller->Init(*_playerAdapter, _gameManager, _progress);

  // The game's loading screen reads the static data; this scene reads it itself when nobody has.
  if (!AssetManager::isStaticDataReady()) {
    const std::string path = StaticDataBundle::Path();
    if (const auto text = engine::ReadFile(path)) AssetManager::LoadStaticDataFromText(*text, path);
  }
  if (!ApplyWorld(options.worldId)) ApplyWorld(0);
}

int LevelScene::worldCount() const {
  const auto worlds = AssetManager::GetStaticDatas<WorldStaticData>();
  return worlds ? static_cast<int>(worlds->size()) : 0;
}

bool LevelScene::ApplyWorld(int id) {
  const auto worlds = AssetManager::GetStaticDatas<WorldStaticData>();
  if (!worlds) return false;
  for (const auto& world : *worlds) {
    if (world->id != id) continue;
    // No world module in this scene: it does what the module does when a world is chosen.
    auto data = std::make_shared<WorldData>(world, true, true);
    _rig.worldVisualController->ApplyWorld(*data);
    WorldModule::currentWorld = data;
    _worldId = id;
    UIEventManager::OnWorldChanged.Invoke();
    return true;
  }
  return false;
}

LevelScene::~LevelScene() {
  ObjectCreator::Initialize(nullptr);
  // The level first: its walls go with it rather than back into a pool that is going too.
  // Handles, since an engine reset may have taken the objects already.
  const engine::Handle<engine::SceneObject> objects[] = {_rig.levelObject, _rig.inputObject, _rig.playerObject,
                                                        _rig.effectsObject, _rig.backgroundObject,
                                                        _rig.poolObject, _rig.cameraObject};
  for (const auto& object : objects) {
    if (engine::SceneObject* alive = object.Get()) engine::DestroyImmediate(alive);
  }
  GameScreen::Reset();
  GameScreen::ForgetCorners();
  WorldModule::currentWorld.reset();
}

void LevelScene::Continue() {
  if (!_gameManager.loses.empty()) _rig.controller->ContinueLevel(_gameManager.loses.back().lastWall);
}

engine::Transform& LevelScene::playerTransform() const { return _rig.player->transform(); }

}  // namespace testing_support
