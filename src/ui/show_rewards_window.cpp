/*
 * Walks through the applied rewards in a coroutine that pauses at each world until the player
 * moves on. Taps and the back key only set shouldGoNext, which the coroutine polls; when the list
 * ends it calls Close.
 */
#include "src/ui/show_rewards_window.h"

#include "src/core/delegates_extensions.h"
#include "src/progress/world_reward_data.h"
#include "src/ui/button_event_listener.h"
#include "src/ui/rewards_window_context.h"

namespace game {

ShowRewardsWindow::ShowRewardsWindow(IWorldModule& worldModule) : _worldModule(worldModule) {
  ShowRewardsWindowView* view = _window();
  if (view == nullptr) return;
  ButtonEventListener::SetFunctionToButton(view->fade, [this] { OnNextClicked(); }, EButtonAction::Click);
  ButtonEventListener::SetFunctionToButton(view->worldImg, [this] { OnApplyWorldClicked(); }, EButtonAction::Click);
}

void ShowRewardsWindow::OnActive() {
  auto context = std::dynamic_pointer_cast<RewardsWindowContext>(_context);
  _appliedRewards = context != nullptr ? context->appliedRewards : RewardList{};
  _window()->StartRoutine(TryShowAppliedRewardsAndClose(this, _appliedRewards));
}

// The list is taken by value, so the coroutine keeps its own copy across the waits.
engine::Routine ShowRewardsWindow::TryShowAppliedRewardsAndClose(ShowRewardsWindow* self, RewardList appliedRewards) {
  for (size_t i = 0; i < appliedRewards.size(); ++i) {
    auto* world = dynamic_cast<WorldRewardData*>(appliedRewards[i].get());
    // Other kinds of reward are passed over without a pause: two worlds and one other reward give
    // two waits.
    if (world == nullptr) continue;
    // Cleared for each world, or the tap that dismissed the previous one would skip this one too.
    self->shouldGoNext = false;
    self->_currentWorld = self->_worldModule.GetWorld(world->GetWorldId());
    // A reward for a world the static data no longer has is skipped.
    if (self->_currentWorld == nullptr) continue;
    self->_window()->Init(*self->_currentWorld);
    co_await engine::WaitUntil([self] { return self->shouldGoNext; });
  }
  self->Close();
}

void ShowRewardsWindow::OnNextClicked() { shouldGoNext = true; }

// Applying a world does not set shouldGoNext, so the picture stays until the player goes on.
void ShowRewardsWindow::OnApplyWorldClicked() {
  if (_currentWorld != nullptr) _worldModule.ApplyWorld(_currentWorld);
}

void ShowRewardsWindow::Close() {
  // Hidden first, so the callback runs after this window has been told to close.
  WindowManager::HideWindow<ShowRewardsWindow>();
  SafeInvoke(_onClose);
}

void ShowRewardsWindow::OnBackPressed() {
  Window::OnBackPressed();
  OnNextClicked();
}

}  // namespace game
