#include "src/flow/initializer.h"

#include "src/ads/ad_manager.h"
#include "src/audio/sound_manager.h"
#include "src/core/test_util_functions.h"
#include "src/flow/game_manager.h"
#include "src/player/user_action_listener.h"
#include "src/pooling/object_creator.h"
#include "src/pooling/objects_pool.h"
#include "src/progress/bit_module.h"
#include "src/progress/game_progress_controller.h"
#include "src/progress/game_settings_controller.h"
#include "src/progress/league_progress_controller.h"
#include "src/progress/level_progress_controller.h"
#include "src/progress/localization.h"
#include "src/progress/rewards_module.h"
#include "src/progress/statistic_handler.h"
#include "src/progress/world_module.h"
#include "src/ui/confirmation_window.h"
#include "src/ui/game_window.h"
#include "src/ui/info_window.h"
#include "src/ui/level_defeat_window.h"
#include "src/ui/main_window.h"
#include "src/ui/notification_window.h"
#include "src/ui/notification_window_context.h"
#include "src/ui/settings_window.h"
#include "src/ui/show_rewards_window.h"
#include "src/ui/window_manager.h"
#include "src/ui/world_shop_window.h"
#include "src/visuals/world_visual_controller.h"

namespace game {

Initializer::Initializer() = default;

Initializer::~Initializer() {
  // The pool goes with the scene; nobody may reach it through the creator afterwards.
  if (ObjectCreator::objectsPool() == _objectPool) ObjectCreator::Initialize(nullptr);
}

void Initializer::Awake() {
  if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && SoundManager::IsMute()) sound->MuteVolume();
  WindowManager::Initialize();
  ComposeEnvironment();
  WindowManager::ShowWindow<MainWindow>(nullptr, true);
  TellOfKeptSaves();
}

void Initializer::TellOfKeptSaves() {
  // The log says which files and where they went; the player only needs to know, once.
  if (_bitModule->KeptCopies().empty()) return;
  WindowManager::ShowWindow<NotificationWindow>(
      std::make_shared<NotificationWindowContext>(Localization::Localize(UnreadableSavesKey),
                                                  ENotificationWindowState::Failure, nullptr),
      false);
}

void Initializer::ComposeEnvironment() {
  _bitModule = std::make_unique<BitModule>();
  _gameSettingsController = std::make_unique<GameSettingsController>(*_bitModule);
  _levelProgressController = std::make_unique<LevelProgressController>(*_bitModule);
  _statisticHandler = std::make_unique<StatisticHandler>();
  _worldModule = std::make_unique<WorldModule>(*_bitModule, _worldVisualController);
  _rewardsModule = std::make_unique<RewardsModule>(*_worldModule);
  _leagueProgressController = std::make_unique<LeagueProgressController>(*_bitModule, *_rewardsModule);
  _gameProgressController =
      std::make_unique<GameProgressController>(*_levelProgressController, *_leagueProgressController, *_statisticHandler);
  _adManager = std::make_unique<AdManager>();

  _gameManager->Init(*_gameProgressController, *_rewardsModule, *_userActionListener, *_adManager);
  Localization::Init(*_bitModule);
  ObjectCreator::Initialize(_objectPool);
  TestUtilFunctions::Init(_gameProgressController.get(), _worldVisualController, _worldModule.get(), _bitModule.get());
  CreateWindows();
}

void Initializer::CreateWindows() {
  // Every controller exists before the first is registered.
  _mainWindow = std::make_unique<MainWindow>(*_gameProgressController, *_gameManager, *_worldModule);
  _levelDefeatWindow = std::make_unique<LevelDefeatWindow>();
  _infoWindow = std::make_unique<InfoWindow>();
  _worldShopWindow = std::make_unique<WorldShopWindow>(*_worldModule);
  _gameWindow = std::make_unique<GameWindow>(_gameProgressController->levelProgress());
  _showRewardsWindow = std::make_unique<ShowRewardsWindow>(*_worldModule);
  _confirmationWindow = std::make_unique<ConfirmationWindow>();
  _notificationWindow = std::make_unique<NotificationWindow>();
  _settingsWindow = std::make_unique<SettingsWindow>(*_gameSettingsController);

  WindowManager::AddController(_mainWindow.get());
  WindowManager::AddController(_infoWindow.get());
  WindowManager::AddController(_worldShopWindow.get());
  WindowManager::AddController(_gameWindow.get());
  WindowManager::AddController(_showRewardsWindow.get());
  WindowManager::AddController(_levelDefeatWindow.get());
  WindowManager::AddController(_confirmationWindow.get());
  WindowManager::AddController(_notificationWindow.get());
  WindowManager::AddController(_settingsWindow.get());
}

}  // namespace game
