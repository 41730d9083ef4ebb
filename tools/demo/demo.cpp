#include "tools/demo/demo.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/file_io.h"
#include "engine/core/input.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/services/ad_service.h"
#include "src/content/main_scene.h"
#include "src/content/run_failure.h"
#include "src/content/startup_scene.h"
#include "src/flow/initializer.h"
#include "src/level/level_spawner.h"
#include "src/player/player_controller.h"
#include "src/progress/game_progress_controller.h"
#include "src/progress/localization.h"
#include "src/progress/world_module.h"
#include "src/ui/league_slider.h"
#include "src/ui/level_defeat_window_view.h"
#include "src/ui/loading_window.h"
#include "src/ui/main_window_view.h"
#include "src/ui/notification_window_view.h"
#include "src/ui/settings_window_view.h"
#include "src/ui/show_rewards_window_view.h"
#include "src/ui/world_element.h"
#include "src/ui/world_shop_window_view.h"
#include "tools/bot/careless_player_bot.h"
#include "tools/bot/good_player_bot.h"
#include "tools/demo/game_player.h"

namespace demo {
namespace {

// A level lasts well under two minutes; the caps only stop a broken run.
constexpr int kLevelFrames = 60 * 150;
constexpr int kWaitFrames = 60 * 20;
// How long the demo looks at the main window before it plays.
constexpr int kLookFrames = 45;
// Saves are written a frame after a change: the demo stops playing this many frames early.
constexpr int kSettleFrames = 2;

// Takes a copy because nth_element reorders it. The index is rounded down and capped at the last
// element: of 4 values the median is the one at index 2, the upper of the middle two. An empty
// list gives 0.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
  return values[index];
}

// The demo's own choices, apart from the game's random sequence.
class Choices {
 public:
  explicit Choices(uint32_t seed) : _generator(seed) {}
  // Draws lie in [0, 1), so a share of 0 is never met. Each call uses up part of the sequence,
  // which makes the number and order of calls matter for repeating a run.
  bool Draw(float share) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_generator) < share; }
  uint32_t Next() { return static_cast<uint32_t>(_generator()); }

 private:
  std::mt19937 _generator;
};

class Demo {
 public:
  Demo(const DemoOptions& options, engine::HeadlessBackend& backend, engine::HouseAdService& ads)
      : _options(options), _backend(backend), _ads(ads),
        _player(backend, options.frames - kSettleFrames, options.afterFrame, options.timeFrames),
        _choices(options.seed) {}

  DemoSummary Run() {
    if (!game::StartupScene::Start()) return Summarise();
    // A loading screen that stays up with its reason ends the run: there is nothing to play.
    _player.StepUntil(
        [] {
          const ShownWindow shown = GamePlayer::Shown();
          return shown == ShownWindow::Main || shown == ShownWindow::Notification || LoadingFailed();
        },
        kWaitFrames);
    if (LoadingFailed()) return Summarise();
    if (GamePlayer::Shown() == ShownWindow::Notification) ReadNotice();
    VisitSettings();
    if (_options.world >= 0) _summary.worldPicked = PickWorld(_options.world);
    bool continuedRun = false;
    int levelsSeen = 0;
    while (!_player.outOfFrames()) {
      switch (GamePlayer::Shown()) {
        case ShownWindow::Main:
          if (_summary.levelsPlayed > levelsSeen && _options.afterLevel) {
            levelsSeen = _summary.levelsPlayed;
            _summary.frames = _player.frames();
            if (!_options.afterLevel(_summary, _ads)) return Settle();
          }
          Play();
          break;
        case ShownWindow::Game: continuedRun = PlayLevel(continuedRun); break;
        case ShownWindow::Defeat: continuedRun = AnswerDefeat(); break;
        case ShownWindow::Rewards: TakeRewards(); break;
        case ShownWindow::WorldShop: _player.Tap(View<game::WorldShopWindowView>()->closeBtn); break;
        case ShownWindow::Notification: ReadNotice(); break;
        case ShownWindow::Other: _player.PressKey(engine::KeyCode::Escape); break;
        case ShownWindow::None: _player.Step(); break;  // an ad, or a window on its way
      }
    }
    return Settle();
  }

 private:
  // Lifts the finger and then grants the frames that the constructor held back, so a change made
  // in the last played frame can still be saved.
  DemoSummary Settle() {
    _backend.Release();
    _player.Extend(kSettleFrames);
    // A condition that never holds turns StepUntil into a plain wait for the given number of
    // frames; the same form is used below.
    _player.StepUntil([] { return false; }, kSettleFrames);
    return Summarise();
  }

  static bool LoadingFailed() {
    const auto* loading = engine::FindFirstActive<game::LoadingWindow>();
    return loading != nullptr && loading->failed();
  }

  // Gives null when no such view is active, which callers check where the window may not be up.
  template <class T>
  static T* View() {
    return engine::FindFirstActive<T>();
  }

  // Looks at the main window for a moment, and while a new league is being announced, then
  // touches the background. The announcement blocks every button until it is over.
  void Play() {
    const auto* view = View<game::MainWindowView>();
    if (view == nullptr) {
      _player.Step();
      return;
    }
    const engine::SceneObject* badge = view->_leagueSlider->_newCurrentLeagueContainer;
    _player.StepUntil([] { return false; }, kLookFrames);
    _player.StepUntil([badge] { return !badge->activeInHierarchy(); }, kWaitFrames);
    // The window can change during the waits, for instance when rewards open; the main loop then
    // deals with the new one.
    if (GamePlayer::Shown() != ShownWindow::Main) return;
    if (!_player.Tap(view->bgBtn)) {
      _player.Step();
      return;
    }
    // If the touch did not leave the main window within 2 frames, waits up to 30 more before the
    // main loop tries again.
    if (!_player.StepUntil([] { return GamePlayer::Shown() != ShownWindow::Main; }, 2)) {
      _player.StepUntil([] { return false; }, 30);
    }
  }

  bool PlayLevel(bool continuedRun) {
    auto* spawner = engine::FindFirstActive<game::LevelSpawner>();
    auto* playerObject = engine::FindFirstActive<game::PlayerController>();
    if (spawner == nullptr || playerObject == nullptr) {
      _player.Step();
      return continuedRun;
    }
    // A continued run is always played by the good bot, and the short circuit means it uses no
    // draw from the choices.
    const bool careless = !continuedRun && _choices.Draw(_options.carelessShare);
    bot::GoodPlayerBot good(_backend, *spawner, playerObject->transform());
    // The seed is drawn even when the good bot plays, so which bot is picked does not shift the
    // later choices.
    bot::CarelessPlayerBot reckless(_backend, _choices.Next());
    bot::TouchBot& finger = careless ? static_cast<bot::TouchBot&>(reckless) : good;
    const LevelEnd end = _player.PlayLevel(finger, kLevelFrames);
    if (end == LevelEnd::Finished) {
      ++_summary.won;
      ++_summary.levelsPlayed;
      return false;
    }
    // Anything but a finish counts nothing here: a defeat is tallied when its window is answered,
    // so that a continued run is not counted as lost.
    return continuedRun;
  }

  // Continue through the rewarded video or give up. Returns whether the run goes on.
  bool AnswerDefeat() {
    auto* view = View<game::LevelDefeatWindowView>();
    // The order matters: the choice is drawn only when the button can be touched, and the tap
    // happens only when the choice says continue.
    if (GamePlayer::TouchPointOf(view->continueBtn) && _choices.Draw(_options.continueShare) && _player.Tap(view->continueBtn)) {
      // The video, then the respawn countdown.
      _player.StepUntil([] { return GamePlayer::Shown() != ShownWindow::Defeat; }, kWaitFrames);
      // Being back in the game is the proof that the continue was granted; leaving the defeat
      // window alone is not enough.
      if (GamePlayer::Shown() == ShownWindow::Game) {
        ++_summary.continues;
        return true;
      }
      // No video: the game flow has counted the defeat.
      CountLoss();
      return false;
    }
    // The loss is counted only once the tap succeeds. Until then a frame is stepped and the main
    // loop asks again, so one defeat is not counted twice.
    if (_player.Tap(view->fadeBtn)) {
      CountLoss();
    } else {
      _player.Step();
    }
    return false;
  }

  void CountLoss() {
    ++_summary.lost;
    ++_summary.levelsPlayed;
  }

  // Reads what the game has to say for a moment, then closes it with its button.
  void ReadNotice() {
    _player.StepUntil([] { return false; }, kLookFrames);
    auto* view = View<game::NotificationWindowView>();
    if (view != nullptr && _player.Tap(view->button)) {
      ++_summary.notices;
      _player.StepUntil([] { return GamePlayer::Shown() != ShownWindow::Notification; }, 10);
    } else {
      _player.Step();
    }
  }

  // Wears every new world, then goes on.
  void TakeRewards() {
    auto* view = View<game::ShowRewardsWindowView>();
    _player.Tap(view->worldImg);
    // Tapping the world picture may already have closed the window, so the fade is touched only if
    // the rewards are still shown.
    if (GamePlayer::Shown() == ShownWindow::Rewards) _player.Tap(view->fade);
  }

  // Turns vibration off and on again and picks the language the game speaks: the choices a
  // player makes once, and which are stored. Nothing when the frames ran out before the main
  // window came up.
  void VisitSettings() {
    const auto* main = View<game::MainWindowView>();
    if (main == nullptr || !_player.Tap(main->settingsBtn)) return;
    if (auto* settings = View<game::SettingsWindowView>()) {
      _player.Tap(settings->vibrationButton);
      _player.Tap(settings->vibrationButton);
      _player.Tap(game::Localization::currentLanguage() == game::Language::Russian ? settings->rusButton
                                                                                   : settings->engButton);
      _player.Tap(settings->fadeButton);
    }
    // Gives the settings window up to 10 frames to close, so that the next step finds the main
    // window.
    _player.StepUntil([] { return GamePlayer::Shown() == ShownWindow::Main; }, 10);
  }

  // Returns true only if a tile of that world was tapped. An unknown or locked world gives false,
  // and the shop is closed again either way.
  bool PickWorld(int worldId) {
    const auto* main = View<game::MainWindowView>();
    if (main == nullptr || !_player.Tap(main->worldShopBtn)) return false;
    bool picked = false;
    if (_player.StepUntil([] { return GamePlayer::Shown() == ShownWindow::WorldShop; }, 10)) {
      _player.StepUntil([] { return false; }, 3);  // the columns lay their tiles out
      std::vector<game::WorldElement*> tiles;
      View<game::WorldShopWindowView>()->gameObject().GetComponentsInChildren(tiles);
      for (game::WorldElement* tile : tiles) {
        // Tiles without data are passed over before their world is read.
        if (tile->data && tile->data->staticData->id == worldId && tile->data->isAvailable) {
          picked = _player.Tap(tile->_btn);
        }
      }
      _player.Tap(View<game::WorldShopWindowView>()->closeBtn);
    }
    return picked;
  }

  // Reads the progress from the running game, so it has to be called before the loop is reset. If
  // the start failed and no Initializer is active, the progress fields keep their earlier values.
  DemoSummary Summarise() {
    _summary.frames = _player.frames();
    if (auto* start = engine::FindFirstActive<game::Initializer>()) {
      game::IGameProgressController& progress = *start->gameProgressController();
      _summary.score = progress.levelProgress().GetScore();
      _summary.bestScore = progress.levelProgress().GetBestScore();
      _summary.league = progress.leagueProgress().GetCurrentLeagueId();
      _summary.worldsOwned = 0;
      for (const auto& world : start->worldModule()->GetAllWorlds()) _summary.worldsOwned += world->isAvailable ? 1 : 0;
    }
    _summary.frameMedianMs = Percentile(_player.frameSeconds(), 0.5) * 1000.0;
    // The 99th percentile shows the slow frames that the median hides: with 1000 frames it is the
    // value at index 990 in sorted order.
    _summary.frameP99Ms = Percentile(_player.frameSeconds(), 0.99) * 1000.0;
    return _summary;
  }

  const DemoOptions& _options;
  engine::HeadlessBackend& _backend;
  engine::HouseAdService& _ads;
  GamePlayer _player;
  Choices _choices;
  DemoSummary _summary;
};

}  // namespace

std::string DemoSummary::GameLine() const {
  char line[256];
  std::snprintf(line, sizeof line,
                "frames %d, levels %d, won %d, lost %d, continues %d, score %d, best score %d, league %d, worlds %d",
                frames, levelsPlayed, won, lost, continues, score, bestScore, league, worldsOwned);
  // Said only when there was something to say, so that ordinary runs read as before.
  if (notices > 0) return std::string(line) + ", notices " + std::to_string(notices);
  return line;
}

// Timing differs from run to run, so it is added here and kept out of GameLine, which holds just
// the game's results.
std::string DemoSummary::Line() const {
  char timing[96];
  std::snprintf(timing, sizeof timing, ", frame median %.3f ms, p99 %.3f ms", frameMedianMs, frameP99Ms);
  return "demo: " + GameLine() + timing;
}

DemoSummary RunDemo(const DemoOptions& options, engine::HeadlessBackend& backend) {
  engine::Random::InitState(options.seed);
  engine::HouseAdSettings settings;
  settings.behaviour = options.ads;
  // Nobody watches the demo's cards: an interstitial closes itself after a second.
  settings.autoCloseInterstitialSeconds = 1.0f;
  engine::HouseAdService ads(settings);
  engine::AdService::Install(&ads);
  DemoSummary summary;
  {
    Demo demo(options, backend, ads);
    summary = demo.Run();
  }
  if (options.atEnd) options.atEnd();
  // Every save has landed or failed before the run is judged, while the scenes are still up.
  engine::FinishFileWrites();
  summary.failure = game::RunFailure();
  engine::Loop::Reset();
  engine::AdService::Install(nullptr);
  return summary;
}

}  // namespace demo
