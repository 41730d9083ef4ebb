#include "tools/demo/game_player.h"

#include <chrono>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/game_window_view.h"
#include "src/ui/level_defeat_window_view.h"
#include "src/ui/main_window_view.h"
#include "src/ui/notification_window_view.h"
#include "src/ui/show_rewards_window_view.h"
#include "src/ui/window_view.h"
#include "src/ui/world_shop_window_view.h"
#include "tools/bot/touch_bot.h"

namespace demo {

GamePlayer::GamePlayer(engine::HeadlessBackend& backend, int frameBudget, std::function<void(int)> afterFrame,
                       bool timeFrames)
    : _backend(backend), _frameBudget(frameBudget), _afterFrame(std::move(afterFrame)), _timeFrames(timeFrames) {
  // Room for the whole budget is taken up front so that recording does not reallocate during the
  // run. A negative budget counts as zero, since the cast would turn it into a huge size.
  if (_timeFrames) _frameSeconds.reserve(static_cast<size_t>(frameBudget > 0 ? frameBudget : 0));
}

void GamePlayer::Step() {
  // With the budget spent this returns without a frame or a callback, so a loop around Step must
  // test outOfFrames itself or it would never end.
  if (outOfFrames()) return;
  if (_timeFrames) {
    // The steady clock cannot be set back during a run. The time covers the backend's frame alone;
    // the afterFrame callback below runs outside it.
    const auto start = std::chrono::steady_clock::now();
    _backend.Run(1);
    _frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  } else {
    _backend.Run(1);
  }
  ++_frames;
  if (_afterFrame) _afterFrame(_frames);
}

bool GamePlayer::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames && !outOfFrames(); ++i) {
    if (condition()) return true;
    Step();
  }
  // The last step may have made the condition true, so it is tested once more. With maxFrames 0
  // the call is a plain test that runs no frame.
  return condition();
}

namespace {

ShownWindow KindOf(const game::WindowView& view) {
  if (dynamic_cast<const game::MainWindowView*>(&view)) return ShownWindow::Main;
  if (dynamic_cast<const game::GameWindowView*>(&view)) return ShownWindow::Game;
  if (dynamic_cast<const game::LevelDefeatWindowView*>(&view)) return ShownWindow::Defeat;
  if (dynamic_cast<const game::ShowRewardsWindowView*>(&view)) return ShownWindow::Rewards;
  if (dynamic_cast<const game::WorldShopWindowView*>(&view)) return ShownWindow::WorldShop;
  if (dynamic_cast<const game::NotificationWindowView*>(&view)) return ShownWindow::Notification;
  return ShownWindow::Other;
}

}  // namespace

ShownWindow GamePlayer::Shown() {
  // The views sit under one holder; the one drawn last is on top. The holder is looked for
  // once per scene, not every frame: a search for a view visits every object of the scene.
  static engine::Handle<engine::SceneObject> holder;
  if (holder.Get() == nullptr) {
    if (const auto* any = engine::FindFirstActive<game::WindowView>()) {
      engine::Transform* parent = any->transform().parent();
      // A view without a parent leaves the holder empty, so the next call searches the scene
      // again.
      holder = parent != nullptr ? &parent->gameObject() : nullptr;
    }
  }
  // The same window stays on top for hundreds of frames: what the last top object was is kept
  // while it lives and gains no components.
  static engine::Handle<engine::SceneObject> lastObject;
  static size_t lastComponents = 0;
  static ShownWindow lastKind = ShownWindow::None;
  const engine::SceneObject* views = holder.Get();
  if (views == nullptr) return ShownWindow::None;
  const engine::Transform& list = views->transform();
  // Later siblings are drawn over earlier ones, so the walk goes from the last child down. The
  // index is tested before it is lowered: three children give 2, 1, 0 and the unsigned value never
  // wraps inside the loop.
  for (size_t i = list.childCount(); i-- > 0;) {
    engine::SceneObject& child = list.GetChild(i)->gameObject();
    if (!child.activeInHierarchy()) continue;
    if (lastObject.Get() == &child && child.components().size() == lastComponents) {
      // A remembered None means that this object carries no view, so the search goes on to the
      // child beneath it.
      if (lastKind != ShownWindow::None) return lastKind;
      continue;
    }
    const auto* view = child.GetComponent<game::WindowView>();
    lastObject = &child;
    lastComponents = child.components().size();
    lastKind = view != nullptr ? KindOf(*view) : ShownWindow::None;
    if (view != nullptr) return lastKind;
  }
  return ShownWindow::None;
}

std::optional<engine::Vector2> GamePlayer::TouchPointOf(const engine::Component* element) {
  if (element == nullptr || !element->gameObject().activeInHierarchy()) return std::nullopt;
  const auto* rect = element->gameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return std::nullopt;
  const engine::Rect screen = rect->screenRect();
  if (screen.width <= 0.0f || screen.height <= 0.0f) return std::nullopt;
  // The centre unless something lies over it there (a background behind a button, say): then
  // the first uncovered point of a grid over the element, as a finger would find one.
  const auto reaches = [element](engine::Vector2 point) {
    // The ray may hit a label or icon inside the element, so the walk goes up through the parents:
    // a hit on a descendant counts as a hit on the element.
    for (const engine::SceneObject* hit = engine::EventSystem::Raycast(point); hit != nullptr;
         hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr) {
      if (hit == &element->gameObject()) return true;
    }
    return false;
  };
  if (reaches(screen.center())) return screen.center();
  constexpr int kSteps = 9;
  // Steps 1 to 8 of 9 keep the 64 points off the edges: an element 90 wide starting at x 0 is
  // tried at 10, 20 and so on up to 80.
  for (int row = 1; row < kSteps; ++row) {
    for (int column = 1; column < kSteps; ++column) {
      const engine::Vector2 point{screen.x + screen.width * static_cast<float>(column) / kSteps,
                                  screen.y + screen.height * static_cast<float>(row) / kSteps};
      if (reaches(point)) return point;
    }
  }
  return std::nullopt;
}

bool GamePlayer::Tap(const engine::Component* element) {
  const std::optional<engine::Vector2> at = TouchPointOf(element);
  if (!at || outOfFrames()) return false;
  // A finger still down is lifted first and given its own frame, so that the press below begins a
  // new touch.
  if (_backend.pointerHeld()) {
    _backend.Release();
    Step();
  }
  _backend.Press(*at);
  // Press and release get a frame each, so the game can see the finger down before it goes up. A
  // tap therefore costs two frames, or three when an old touch had to be lifted.
  Step();
  _backend.Release();
  Step();
  return true;
}

void GamePlayer::PressKey(engine::KeyCode key) {
  _backend.PressKey(key);
  Step();
}

LevelEnd GamePlayer::PlayLevel(bot::TouchBot& bot, int maxFrames) {
  // Stands for both limits: maxFrames used up or the player's whole budget spent.
  LevelEnd end = LevelEnd::OutOfFrames;
  for (int i = 0; i < maxFrames && !outOfFrames(); ++i) {
    const ShownWindow shown = Shown();
    if (shown == ShownWindow::Defeat) {
      end = LevelEnd::Defeated;
      break;
    }
    // Call this with the game window already up: with the main window on top, or none, it returns
    // Finished before a single frame. Any other window lets the bot play on.
    if (shown == ShownWindow::Rewards || shown == ShownWindow::Main || shown == ShownWindow::None) {
      end = LevelEnd::Finished;
      break;
    }
    // The bot moves its finger before the step, so that the frame runs with the new input.
    bot.BeforeFrame();
    Step();
  }
  bot.Lift();
  return end;
}

}  // namespace demo
