#pragma once
// The defeat screen's controller. Both countdowns tick in real seconds on the view, so they run
// while the time scale is 0 and stop when the window closes.
#include <memory>

#include "engine/core/routine.h"
#include "src/ui/level_defeat_window_context.h"
#include "src/ui/level_defeat_window_view.h"
#include "src/ui/window.h"

namespace game {

class LevelDefeatWindow : public Window<LevelDefeatWindowView> {
 public:
  LevelDefeatWindow();

  void OnActive() override;
  void OnContinueClick();
  void OnSuccess(EmptyDelegate onComplete);
  void OnCloseClicked();

 private:
  static engine::Routine TimerEnumerator(LevelDefeatWindow* self);
  static engine::Routine RespawnTimerEnumerator(LevelDefeatWindow* self, EmptyDelegate onComplete);

  int _timerLeft = 0;
  int _respawnTimerLeft = 0;
  std::shared_ptr<LevelDefeatWindowContext> _windowContext;
};

}  // namespace game
