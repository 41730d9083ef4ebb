#include "src/content/main_scene.h"

#include <string>

#include "engine/core/file_io.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/services/ad_notice_pump.h"
#include "engine/services/house_ad_service.h"
#include "src/audio/sound_manager.h"
#include "src/audio/vibration_controller.h"
#include "src/content/level_rig.h"
#include "src/content/services.h"
#include "src/content/sound_manager_template.h"
#include "src/content/window_holder.h"
#include "src/core/procedure_creator.h"
#include "src/core/test_util_functions.h"
#include "src/core/ui_event_manager.h"
#include "src/flow/game_manager.h"
#include "src/flow/initializer.h"
#include "src/player/game_screen.h"
#include "src/progress/asset_manager.h"
#include "src/progress/localization.h"
#include "src/progress/static_data_bundle.h"
#include "src/progress/world_module.h"
#include "src/ui/button_event_listener.h"
#include "src/ui/window_manager.h"

namespace game {

void MainScene::Register() { engine::SceneLoader::Register(Name, &MainScene::Build); }

void MainScene::Build(engine::Scene&) {
  KeepServices();
  // Notices of our own ad service reach the game through the frame loop.
  if (auto* houseAds = dynamic_cast<engine::HouseAdService*>(&engine::AdService::Current())) {
    engine::SceneObject::Create("AdNoticePump")->AddComponent<engine::AdNoticePump>()->service = houseAds;
  }

  const LevelRig rig = BuildLevelRig();

  engine::SceneObject* flowObject = engine::SceneObject::Create("GameManager");
  GameManager* gameManager = flowObject->AddComponent<GameManager>();
  gameManager->_player = rig.player;
  gameManager->_levelController = rig.controller;

  engine::SceneObject::Create("TestUtilFunctions")->AddComponent<TestUtilFunctions>();

  BuildWindowHolder(BuildInterfaceCanvas());

  // Last, so that everything it composes is awake when it wakes.
  Initializer* initializer = engine::SceneObject::Create("Initializer")->AddComponent<Initializer>();
  initializer->_objectPool = rig.pool;
  initializer->_gameManager = gameManager;
  initializer->_userActionListener = rig.listener;
  initializer->_worldVisualController = rig.worldVisualController;
}

bool MainScene::Start() {
  VibrationController::Reset();
  engine::Time::SetTargetFrameRate(60);
  // A second start in one process begins from clean services, texts and no applied world.
  ForgetGame();
  VibrationController::Initialize();
  if (!AssetManager::isStaticDataReady()) {
    const std::string path = StaticDataBundle::Path();
    if (const auto text = engine::ReadFile(path)) AssetManager::LoadStaticDataFromText(*text, path);
  }
  Register();
  return engine::SceneLoader::Load(Name) != nullptr;
}

void MainScene::ForgetGame() {
  UIEventManager::Reset();
  ButtonEventListener::Reset();
  Localization::Reset();
  WorldModule::currentWorld.reset();
  ProcedureCreator::Reset();
  SoundManager::Reset();
  WindowManager::Reset();
  GameScreen::Reset();
}

}  // namespace game
