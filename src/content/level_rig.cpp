/*
 * Builds the objects of a playable level and wires them to each other, in an order set by who
 * needs whom. Templates and layers are registered before any object is created, the pool wakes
 * with its holder already known, and the world visuals are wired last of the effects because they
 * need the background and the player's halo. The result is a bundle of references for the caller
 * to initialise.
 */
#include "src/content/level_rig.h"

#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "src/content/game_layers.h"
#include "src/content/level_materials.h"
#include "src/content/level_templates.h"
#include "src/content/main_camera.h"
#include "src/content/player_template.h"
#include "src/content/speed_particles.h"
#include "src/content/world_backdrop.h"
#include "src/level/level_controller.h"
#include "src/level/level_spawner.h"
#include "src/objects/pooled_level_object_factory.h"
#include "src/player/game_screen.h"
#include "src/player/player_controller.h"
#include "src/player/player_particle_controller.h"
#include "src/player/user_action_listener.h"
#include "src/pooling/loader.h"
#include "src/pooling/objects_pool.h"
#include "src/visuals/world_visual_controller.h"

namespace game {

LevelRig BuildLevelRig() {
  // Stateless: one serves every spawner.
  static PooledLevelObjectFactory factory;
  // Objects are kept as handles and components as bare pointers, so a pointer may be used only
  // while its object lives.
  LevelRig rig;

  Loader::ClearAllPreloadElements();
  LevelTemplates::Register();
  WorldBackdrop::Register();
  GameLayers::Define();

  engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
  rig.cameraObject = cameraObject;
  rig.camera = BuildMainCamera(*cameraObject);
  // GameScreen keeps process-wide state; what an earlier camera left there is dropped before the
  // new component is given this one.
  GameScreen::Reset();
  GameScreen::ForgetCorners();
  engine::SceneObject::Create("GameScreen", &cameraObject->transform())->AddComponent<GameScreen>()->_mainCamera =
      rig.camera;

  // The pool fills its start-up pools when it wakes, so its holder is wired first.
  engine::SceneObject* poolObject = engine::SceneObject::Create("Pool");
  rig.poolObject = poolObject;
  // On an active object AddComponent would wake the pool at once, with _poolHolder still unset.
  // Inactive, it waits for SetActive(true) below.
  poolObject->SetActive(false);
  engine::SceneObject* holder = engine::SceneObject::Create("PoolHolder", &poolObject->transform());
  rig.pool = poolObject->AddComponent<ObjectsPool>();
  rig.pool->_poolHolder = &holder->transform();
  poolObject->SetActive(true);

  engine::SceneObject* levelObject = engine::SceneObject::Create("Level");
  rig.levelObject = levelObject;
  rig.controller = levelObject->AddComponent<LevelController>();
  // A child of the level root, so destroying the level takes the spawner with it.
  rig.spawner = engine::SceneObject::Create("Spawner", &levelObject->transform())->AddComponent<LevelSpawner>();
  rig.spawner->SetLevelTransform(&levelObject->transform());
  rig.spawner->SetObjectFactory(&factory);
  rig.controller->SetLevelSpawner(rig.spawner);

  engine::SceneObject* effectsObject = engine::SceneObject::Create("Effects");
  rig.effectsObject = effectsObject;
  std::vector<engine::Handle<engine::ParticleSystem>> particles, middleParticles;
  for (engine::ParticleSystem* system : BuildSpeedParticles(*effectsObject)) particles.emplace_back(system);
  for (engine::ParticleSystem* system : BuildMiddleParticles(*effectsObject)) middleParticles.emplace_back(system);
  // A copy, because the two lists are needed apart again further down; the controller gets them
  // joined, with the speed streaks first.
  std::vector<engine::Handle<engine::ParticleSystem>> all = particles;
  all.insert(all.end(), middleParticles.begin(), middleParticles.end());
  rig.controller->SetParticles(std::move(all));

  engine::SceneObject* backgroundObject = engine::SceneObject::Create("Background");
  rig.backgroundObject = backgroundObject;

  engine::SceneObject* playerObject = engine::SceneObject::Create("Player");
  rig.playerObject = playerObject;
  rig.player = BuildPlayer(*playerObject);

  // Sits on the effects object but is added only now, since the lookup below needs a finished
  // player.
  WorldVisualController* visuals = effectsObject->AddComponent<WorldVisualController>();
  rig.worldVisualController = visuals;
  visuals->_backgroundContainer = rig.backgroundObject;
  visuals->_backgroundMaterial = LevelMaterials::Background();
  visuals->_doorMaterial = LevelMaterials::Door();
  visuals->_obstacleMaterial = LevelMaterials::Obstacle();
  visuals->_doorAlpha = LevelMaterials::DoorAlpha;
  // Without the component _playerParticle simply keeps its initial value.
  if (auto* halo = playerObject->GetComponent<PlayerParticleController>()) {
    visuals->_playerParticle = engine::Handle<engine::ParticleSystem>(halo->_particleSystem);
  }
  // Both lists are given away here, so the joined copy has to be made before this point.
  visuals->_sideParticles = std::move(particles);
  visuals->_middleParticles = std::move(middleParticles);

  engine::SceneObject* inputObject = engine::SceneObject::Create("Input");
  rig.inputObject = inputObject;
  rig.listener = inputObject->AddComponent<UserActionListener>();
  return rig;
}

}  // namespace game
