#include "src/content/main_scene.h"

#include <string>

#include "engine/core/file_io.h"
#include "engine/core/reset_on_restart.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/services/ad_notice_pump.h"
#include "engine/services/house_ad_service.h"
#include "src/audio/vibration_controller.h"
#include "src/content/level_rig.h"
#include "src/content/services.h"
#include "src/content/sound_manager_template.h"
#include "src/content/window_holder.h"
#include "src/core/test_util_functions.h"
#include "src/flow/game_manager.h"
#include "src/flow/initializer.h"
#include "src/progress/asset_manager.h"
#include "src/progress/static_data_bundle.h"
#include "src/ui/ad_card_texts.h"
#include "src/ui/save_failure_notice.h"

namespace game {

void MainScene::Register() { engine::SceneLoader::Register(Name, &MainScene::Build); }

void MainScene::Build(engine::Scene&) {
  KeepServices();
  // Notices of our own ad service reach the game through the frame loop.
  if (auto* houseAds = dynamic_cast<engine::HouseAdService*>(&engine::AdService::Current())) {
    engine::SceneObject* pump = engine::SceneObject::Create("AdNoticePump");
    pump->AddComponent<engine::AdNoticePump>()->service = houseAds;
    pump->AddComponent<AdCardTexts>()->service = houseAds;
  }

  const LevelRig rig = BuildLevelRig();

  engine::SceneObject* flowObject = engine::SceneObject::Create("GameManager");
  GameManager* gameManager = flowObject->AddComponent<GameManager>();
  gameManager->_player = rig.player;
  gameManager->_levelController = rig.controller;

  engine::SceneObject::Create("TestUtilFunctions")->AddComponent<TestUtilFunctions>();
  engine::SceneObject::Create("SaveFailureNotice")->AddComponent<SaveFailureNotice>();

  BuildWindowHolder(BuildInterfaceCanvas());

  // Last, so that everything it composes is awake when it wakes.
  Initializer* initializer = engine::SceneObject::Create("Initializer")->AddComponent<Initializer>();
  initializer->_objectPool = rig.pool;
  initializer->_gameManager = gameManager;
  initializer->_userActionListener = rig.listener;
  initializer->_worldVisualController = rig.worldVisualController;
}

bool MainScene::Start() {
  engine::Time::SetTargetFrameRate(60);
  // A second start in one process begins from clean services, texts and no applied world.
  engine::ResetOnRestart::All();
  VibrationController::Initialize();
  if (!AssetManager::isStaticDataReady()) {
    const std::string path = StaticDataBundle::Path();
    if (const auto text = engine::ReadFile(path)) AssetManager::LoadStaticDataFromText(*text, path);
  }
  Register();
  return engine::SceneLoader::Load(Name) != nullptr;
}

}  // namespace game
