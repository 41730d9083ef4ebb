#include "src/content/level_scene.h"

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "src/content/game_layers.h"
#include "src/content/level_templates.h"
#include "src/content/main_camera.h"
#include "src/content/player_template.h"
#include "src/content/speed_particles.h"
#include "src/content/world_look.h"
#include "src/level/level_controller.h"
#include "src/level/level_spawner.h"
#include "src/pooling/loader.h"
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

namespace game {

LevelScene::LevelScene(const Options& options) {
  _progress.league = options.league;
  _progress.totalProgress = options.totalProgress;
  _progress.currentLevel = options.level;

  // Template caches outlive an engine reset; start from this scene's templates.
  Loader::ClearAllPreloadElements();
  LevelTemplates::Register();
  GameLayers::Define();

  _cameraObject = engine::SceneObject::Create("Main Camera");
  _camera = BuildMainCamera(*_cameraObject);
  GameScreen::Reset();
  GameScreen::ForgetCorners();
  engine::SceneObject::Create("GameScreen", &_cameraObject->transform())->AddComponent<GameScreen>()->_mainCamera =
      _camera;

  // The pool fills its start-up pools when it wakes, so its holder is wired first.
  _poolObject = engine::SceneObject::Create("Pool");
  _poolObject->SetActive(false);
  engine::SceneObject* holder = engine::SceneObject::Create("PoolHolder", &_poolObject->transform());
  _pool = _poolObject->AddComponent<ObjectsPool>();
  _pool->_poolHolder = &holder->transform();
  _poolObject->SetActive(true);
  ObjectCreator::Initialize(_pool);

  _levelObject = engine::SceneObject::Create("Level");
  _controller = _levelObject->AddComponent<LevelController>();
  _spawner = engine::SceneObject::Create("Spawner", &_levelObject->transform())->AddComponent<LevelSpawner>();
  _spawner->SetLevelTransform(&_levelObject->transform());
  _spawner->SetObjectFactory(&_factory);
  _controller->SetLevelSpawner(_spawner);

  _effectsObject = engine::SceneObject::Create("Effects");
  std::vector<engine::Handle<engine::ParticleSystem>> particles;
  for (engine::ParticleSystem* system : BuildSpeedParticles(*_effectsObject)) particles.emplace_back(system);
  _sideParticles = particles;
  _controller->SetParticles(std::move(particles));

  _backgroundObject = engine::SceneObject::Create("Background");
  WorldLook::BuildBackdrop(*_backgroundObject);

  _playerObject = engine::SceneObject::Create("Player");
  _player = BuildPlayer(*_playerObject);

  _inputObject = engine::SceneObject::Create("Input");
  _listener = _inputObject->AddComponent<UserActionListener>();

  // As the game flow's own set-up does it.
  _controlBehaviour = std::make_unique<PlayerControlBehaviour>(*_listener, _player->transform());
  _player->Init(*_controlBehaviour);
  _playerAdapter = std::make_unique<PlayerControllerLevelPlayer>(*_player);
  _gameManager = std::make_unique<RecordingGameManager>(*_controller, _progress);
  _controller->Init(*_playerAdapter, *_gameManager, _progress);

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
    std::vector<engine::ParticleSystem*> side;
    for (const auto& handle : _sideParticles) side.push_back(handle.Get());
    // No world module in this scene: the chosen world stands in for the player's current one.
    WorldModule::currentWorld = std::make_shared<WorldData>(world, true, true);
    ApplyWorldLook(*world, side);
    _worldId = id;
    return true;
  }
  return false;
}

LevelScene::~LevelScene() {
  ObjectCreator::Initialize(nullptr);
  // The level first: its walls go with it rather than back into a pool that is going too.
  // Handles, since an engine reset may have taken the objects already.
  const engine::Handle<engine::SceneObject> objects[] = {_levelObject, _inputObject, _playerObject,
                                                        _effectsObject, _backgroundObject, _poolObject,
                                                        _cameraObject};
  for (const auto& object : objects) {
    if (engine::SceneObject* alive = object.Get()) engine::DestroyImmediate(alive);
  }
  GameScreen::Reset();
  GameScreen::ForgetCorners();
  WorldModule::currentWorld.reset();
}

engine::Transform& LevelScene::playerTransform() const { return _player->transform(); }

}  // namespace game
