#pragma once
// The game scene with a player's hands on it: which window is up, the views on screen, and
// waiting for a window as a player waits, frame by frame.
#include <memory>

#include "engine/core/scene_object.h"
#include "support/game_scene_fixture.h"
#include "tools/demo/game_player.h"

namespace play_testing {

constexpr int kSecond = 60;

class PlayTest : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    player_ = std::make_unique<demo::GamePlayer>(backend_, 100000000);
  }

  template <class T>
  static T* View() {
    return engine::FindFirstActive<T>();
  }
  bool WaitFor(demo::ShownWindow window, int frames = 20 * kSecond) {
    return player_->StepUntil([window] { return demo::GamePlayer::Shown() == window; }, frames);
  }

  std::unique_ptr<demo::GamePlayer> player_;
};

}  // namespace play_testing
