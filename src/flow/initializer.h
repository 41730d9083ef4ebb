#pragma once
// The game scene's start-up: when the component wakes it mutes a muted player's sound, takes
// the window views, builds every plain module in its fixed order, hands them to the game flow
// and the windows, and opens the main window, with a notice over it when a save file could not
// be read and was kept aside. Everything it builds lives as long as the scene.
#include <memory>

#include "src/core/component_ext.h"

namespace game {

class AdManager;
class BitModule;
class ConfirmationWindow;
class GameManager;
class GameProgressController;
class GameSettingsController;
class GameWindow;
class InfoWindow;
class LeagueProgressController;
class LevelDefeatWindow;
class LevelProgressController;
class MainWindow;
class NotificationWindow;
class ObjectsPool;
class RewardsModule;
class SettingsWindow;
class ShowRewardsWindow;
class StatisticHandler;
class UserActionListener;
class WorldModule;
class WorldShopWindow;
class WorldVisualController;

class Initializer : public ComponentExt {
 public:
  static constexpr const char* UnreadableSavesKey = "#saves_unreadable";

  // Scene wiring; set before the object first becomes active.
  ObjectsPool* _objectPool = nullptr;
  GameManager* _gameManager = nullptr;
  UserActionListener* _userActionListener = nullptr;
  WorldVisualController* _worldVisualController = nullptr;

  Initializer();
  ~Initializer() override;

  void Awake() override;

  BitModule* bitModule() const { return _bitModule.get(); }
  GameSettingsController* gameSettingsController() const { return _gameSettingsController.get(); }
  LevelProgressController* levelProgressController() const { return _levelProgressController.get(); }
  WorldModule* worldModule() const { return _worldModule.get(); }
  RewardsModule* rewardsModule() const { return _rewardsModule.get(); }
  LeagueProgressController* leagueProgressController() const { return _leagueProgressController.get(); }
  GameProgressController* gameProgressController() const { return _gameProgressController.get(); }
  AdManager* adManager() const { return _adManager.get(); }

 private:
  void ComposeEnvironment();
  void CreateWindows();
  void TellOfKeptSaves();

  std::unique_ptr<BitModule> _bitModule;
  std::unique_ptr<GameSettingsController> _gameSettingsController;
  std::unique_ptr<LevelProgressController> _levelProgressController;
  std::unique_ptr<StatisticHandler> _statisticHandler;
  std::unique_ptr<WorldModule> _worldModule;
  std::unique_ptr<RewardsModule> _rewardsModule;
  std::unique_ptr<LeagueProgressController> _leagueProgressController;
  std::unique_ptr<GameProgressController> _gameProgressController;
  std::unique_ptr<AdManager> _adManager;

  std::unique_ptr<MainWindow> _mainWindow;
  std::unique_ptr<LevelDefeatWindow> _levelDefeatWindow;
  std::unique_ptr<InfoWindow> _infoWindow;
  std::unique_ptr<WorldShopWindow> _worldShopWindow;
  std::unique_ptr<GameWindow> _gameWindow;
  std::unique_ptr<ShowRewardsWindow> _showRewardsWindow;
  std::unique_ptr<ConfirmationWindow> _confirmationWindow;
  std::unique_ptr<NotificationWindow> _notificationWindow;
  std::unique_ptr<SettingsWindow> _settingsWindow;
};

}  // namespace game
