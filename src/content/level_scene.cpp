#include "src/content/level_scene.h"

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "src/content/level_templates.h"
#include "src/content/main_camera.h"
#include "src/content/player_template.h"
#include "src/content/speed_particles.h"
#include "src/level/level_controller.h"
#include "src/level/level_spawner.h"
#include "src/objects/loader.h"
#include "src/objects/object_creator.h"
#include "src/objects/objects_pool.h"
#include "src/player/game_screen.h"
#include "src/player/player_control_behaviour.h"
#include "src/player/player_controller.h"
#include "src/player/user_action_listener.h"

namespace game {

LevelScene::LevelScene(const Options& options) {
  _progress.league = options.league;
  _progress.totalProgress = options.totalProgress;
  _progress.currentLevel = options.level;

  // Template caches outlive an engine reset; start from this scene's templates.
  Loader::ClearAllPreloadElements();
  LevelTemplates::Register();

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
  _controller->SetParticles(std::move(particles));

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
}

LevelScene::~LevelScene() {
  ObjectCreator::Initialize(nullptr);
  // The level first: its walls go with it rather than back into a pool that is going too.
  // Handles, since an engine reset may have taken the objects already.
  const engine::Handle<engine::SceneObject> objects[] = {_levelObject, _inputObject, _playerObject,
                                                        _effectsObject, _poolObject, _cameraObject};
  for (const auto& object : objects) {
    if (engine::SceneObject* alive = object.Get()) engine::DestroyImmediate(alive);
  }
  GameScreen::Reset();
  GameScreen::ForgetCorners();
}

engine::Transform& LevelScene::playerTransform() const { return _player->transform(); }

}  // namespace game
