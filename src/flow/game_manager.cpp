#include "src/flow/game_manager.h"

#include <utility>

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "src/ads/ad_manager.h"
#include "src/core/delegates_extensions.h"
#include "src/level/level_controller.h"
#include "src/level/player_controller_level_player.h"
#include "src/player/i_user_action_listener.h"
#include "src/player/player_control_behaviour.h"
#include "src/player/player_controller.h"
#include "src/progress/i_game_progress_controller.h"
#include "src/progress/i_rewards_module.h"
#include "src/ui/game_window.h"
#include "src/ui/level_defeat_window.h"
#include "src/ui/main_window.h"
#include "src/ui/rewards_window_context.h"
#include "src/ui/show_rewards_window.h"
#include "src/ui/window_manager.h"

namespace game {

GameManager::GameManager() {
  _onLevelEndAdClosed = [](bool) { WindowManager::ShowWindow<MainWindow>(nullptr, true); };
}

GameManager::~GameManager() {
  // The slow motion must not call into a destroyed flow.
  if (_slowMotion.IsActive()) _slowMotion.Kill();
}

void GameManager::Init(IGameProgressController& gameProgressController, IRewardsModule& rewardsModule,
                       IUserActionListener& actionListener, AdManager& adManager) {
  _gameProgressController = &gameProgressController;
  _rewardsModule = &rewardsModule;
  _adManager = &adManager;
  _playerControlBehaviour = std::make_unique<PlayerControlBehaviour>(actionListener, *_player->cachedTransform());
  _player->Init(*_playerControlBehaviour);
  _levelPlayer = std::make_unique<PlayerControllerLevelPlayer>(*_player);
  _levelController->Init(*_levelPlayer, *this, gameProgressController);
}

void GameManager::StartGame() {
  const int level = _gameProgressController->levelProgress().GetCurrentLevel();
  _gameProgressController->StartLevel(level);
  WindowManager::ShowWindow<GameWindow>(nullptr, true);
  _levelController->StartGame(level);
}

void GameManager::Lose(std::shared_ptr<WallData> lastWall, bool canRestart) {
  auto context = std::make_shared<LevelDefeatWindowContext>();
  context->lastWall = std::move(lastWall);
  context->canRespawn = canRestart;
  context->onRestart = [this] { OnRestart(); };
  context->onContinue = [this](std::shared_ptr<WallData> wall, LevelDefeatWindowContext::HandOver onSuccess) {
    OnLevelContinue(std::move(wall), std::move(onSuccess));
  };
  WindowManager::ShowWindow<LevelDefeatWindow>(std::move(context), true);
}

void GameManager::OnRestart() {
  _gameProgressController->RegisterDefeat();
  ShowMainWindow();
}

void GameManager::OnLevelContinue(std::shared_ptr<WallData> lastWall, LevelDefeatWindowContext::HandOver onSuccess) {
  if (_respawnAdPending) return;
  _respawnAdPending = true;
  LevelController* levelController = _levelController;
  EmptyDelegate resume = [levelController, lastWall] {
    WindowManager::ShowWindow<GameWindow>(nullptr, true);
    levelController->ContinueLevel(lastWall);
  };
  _adManager->TryShowAd(EAdType::LevelRespawn,
                        [this, resume = std::move(resume), onSuccess = std::move(onSuccess)](bool success) {
                          _respawnAdPending = false;
                          if (!success) {
                            OnRestart();
                            return;
                          }
                          SafeInvoke(onSuccess, resume);
                        });
}

void GameManager::ShowMainWindow() {
  if (engine::Random::Value() < LevelEndAdChance) {
    _adManager->TryShowAd(EAdType::LevelEnd, _onLevelEndAdClosed);
  } else {
    _onLevelEndAdClosed(false);
  }
}

void GameManager::CompleteLevel() {
  _levelController->DisableLevel();
  if (_slowMotion.IsActive()) _slowMotion.Kill();
  auto getScale = [] { return engine::Time::timeScale(); };
  auto setScale = [](float scale) { engine::Time::SetTimeScale(scale); };
  _slowMotion = engine::Tweens::NewSequence();
  _slowMotion.Append(engine::Tweens::To(getScale, setScale, SlowMotionTimeScale, SlowMotionStepDuration))
      .Append(engine::Tweens::To(getScale, setScale, 1.0f, SlowMotionStepDuration))
      .AppendCallback([this] { ShowCompleteLevel(); });
  _slowMotion.SetLink(gameObject());
}

void GameManager::ShowCompleteLevel() {
  _gameProgressController->RegisterCompleteLevel();
  std::shared_ptr<RewardList> rewards = _rewardsModule->GetAppliedRewards();
  _rewardsModule->ClearAppliedRewards();
  if (!rewards) {
    ShowMainWindow();
    return;
  }
  auto context = std::make_shared<RewardsWindowContext>();
  context->appliedRewards = *rewards;
  WindowManager::ShowWindow<ShowRewardsWindow>(std::move(context), true, nullptr, [this] { ShowMainWindow(); });
}

void GameManager::SimulateLevelActive() { _levelController->SimulateLevelActive(); }

void GameManager::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
  _paused = !_paused;
  engine::Time::SetTimeScale(_paused ? 0.0f : 1.0f);
}

}  // namespace game
