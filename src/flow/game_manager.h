#pragma once
// The game flow between levels: starts a level from the main window, takes the end of a run
// from the level controller, offers the continue through the defeat window, records results,
// shows rewards and returns to the main window, with an interstitial on the way back four
// times out of five. It also plays the slow-motion beat of a finished level and pauses on the
// space key.
#include <memory>

#include "engine/core/tween.h"
#include "src/core/common.h"
#include "src/core/component_ext.h"
#include "src/core/i_game_manager.h"
#include "src/ui/level_defeat_window_context.h"

namespace game {

class AdManager;
class IGameProgressController;
class IRewardsModule;
class IUserActionListener;
class LevelController;
class PlayerControlBehaviour;
class PlayerController;
class PlayerControllerLevelPlayer;

class GameManager : public ComponentExt, public IGameManager {
 public:
  // The share of returns to the main window that ask for an interstitial.
  static constexpr float LevelEndAdChance = 0.8f;
  static constexpr float SlowMotionTimeScale = 0.2f;
  static constexpr float SlowMotionStepDuration = 0.2f;

  // Scene wiring.
  PlayerController* _player = nullptr;
  LevelController* _levelController = nullptr;

  GameManager();
  ~GameManager() override;

  void Init(IGameProgressController& gameProgressController, IRewardsModule& rewardsModule,
            IUserActionListener& actionListener, AdManager& adManager);

  void StartGame() override;
  void CompleteLevel() override;
  void SimulateLevelActive() override;
  void Lose(std::shared_ptr<WallData> lastWall, bool canRestart) override;

  void ShowMainWindow();
  void OnRestart();
  void OnLevelContinue(std::shared_ptr<WallData> lastWall, LevelDefeatWindowContext::HandOver onSuccess);
  void ShowCompleteLevel();

  void Update() override;

  bool paused() const { return _paused; }

 private:
  IGameProgressController* _gameProgressController = nullptr;
  IRewardsModule* _rewardsModule = nullptr;
  AdManager* _adManager = nullptr;
  bool _paused = false;
  // A respawn video was asked for and has not answered yet: a second tap on continue waits for
  // it instead of replacing it (which would end the first request as a defeat).
  bool _respawnAdPending = false;

  std::unique_ptr<PlayerControlBehaviour> _playerControlBehaviour;
  std::unique_ptr<PlayerControllerLevelPlayer> _levelPlayer;
  // Shared by every return to the main window.
  ResultDelegate _onLevelEndAdClosed;
  engine::Sequence _slowMotion;
};

}  // namespace game
