#pragma once
// Stands in for the game flow: counts its calls, keeps every defeat, and runs what a test hangs
// on a call (the level scene starts and ends levels through them, as the real flow does).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "src/core/i_game_manager.h"

namespace testing_support {

class FakeGameManager : public game::IGameManager {
 public:
  struct LoseCall {
    std::shared_ptr<game::WallData> lastWall;
    bool canRestart = false;
  };

  // Room for the defeats of a run, so that a defeat allocates nothing.
  FakeGameManager() { loses.reserve(8); }

  void StartGame() override {
    ++startGameCalls;
    if (onStartGame) onStartGame();
  }
  void CompleteLevel() override {
    ++completeLevelCalls;
    if (onCompleteLevel) onCompleteLevel();
  }
  void SimulateLevelActive() override {
    ++simulateCalls;
    if (onSimulateLevelActive) onSimulateLevelActive();
  }
  void Lose(std::shared_ptr<game::WallData> lastWall, bool canRestart) override {
    loses.push_back({std::move(lastWall), canRestart});
  }

  // Every call so far.
  int calls() const { return startGameCalls + completeLevelCalls + simulateCalls + static_cast<int>(loses.size()); }

  int startGameCalls = 0;
  int completeLevelCalls = 0;
  int simulateCalls = 0;
  std::vector<LoseCall> loses;

  std::function<void()> onStartGame;
  std::function<void()> onCompleteLevel;
  std::function<void()> onSimulateLevelActive;
};

}  // namespace testing_support
