// One frame of the whole game scene while a level runs: the level with its walls and the good
// bot's steering, and the in-game window listening to every score and progress change, as the
// demo plays it. A finished or lost level is replaced, untimed, through the main window's
// background and the defeat window, as a player would. No drawing. The game starts as a new
// player's in a fresh data folder, so every run plays the same.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/services/house_ad_service.h"
#include "src/content/main_scene.h"
#include "src/level/level_spawner.h"
#include "src/player/player_controller.h"
#include "src/ui/level_defeat_window_view.h"
#include "src/ui/main_window_view.h"
#include "src/ui/show_rewards_window_view.h"
#include "support/alloc_counter.h"
#include "tools/bot/good_player_bot.h"
#include "tools/demo/game_player.h"

namespace {

using demo::GamePlayer;
using demo::ShownWindow;

// Back into a running level from wherever the last one ended.
void ReachALevel(GamePlayer& player) {
  while (GamePlayer::Shown() != ShownWindow::Game) {
    if (GamePlayer::Shown() == ShownWindow::Main) {
      player.StepUntil([] { return false; }, 60);
      player.Tap(engine::FindFirstActive<game::MainWindowView>()->bgBtn);
    } else if (GamePlayer::Shown() == ShownWindow::Defeat) {
      if (!player.Tap(engine::FindFirstActive<game::LevelDefeatWindowView>()->fadeBtn)) player.Step();
    } else if (GamePlayer::Shown() == ShownWindow::Rewards) {
      if (!player.Tap(engine::FindFirstActive<game::ShowRewardsWindowView>()->fade)) player.Step();
    } else if (GamePlayer::Shown() == ShownWindow::WorldShop || GamePlayer::Shown() == ShownWindow::Other) {
      player.PressKey(engine::KeyCode::Escape);
    } else {
      player.Step();
    }
  }
}

void BM_GameSceneFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Loop::Reset();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("glowgate-bench-scene-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::Application::SetPersistentDataPath(folder.string());
  engine::Random::InitState(2024);
  engine::HouseAdSettings settings;
  settings.autoCloseInterstitialSeconds = 0.5f;
  engine::HouseAdService ads(settings);
  engine::AdService::Install(&ads);
  engine::HeadlessBackend backend;
  GamePlayer player(backend, 1 << 30);
  game::MainScene::Start();
  player.StepUntil([] { return GamePlayer::Shown() == ShownWindow::Main; }, 60);

  uint64_t frames = 0, allocs = 0;
  std::optional<bot::GoodPlayerBot> bot;
  for (auto _ : state) {
    if (!bot || GamePlayer::Shown() != ShownWindow::Game) {
      state.PauseTiming();
      if (bot) bot->Lift();
      ReachALevel(player);
      bot.emplace(backend, *engine::FindFirstActive<game::LevelSpawner>(),
                  engine::FindFirstActive<game::PlayerController>()->transform());
      state.ResumeTiming();
    }
    const uint64_t before = bench_support::AllocCount();
    bot->BeforeFrame();
    backend.Run(1);
    allocs += bench_support::AllocCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / (frames > 0 ? frames : 1));
  bot.reset();
  engine::Loop::Reset();
  engine::AdService::Install(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameSceneFrame);

}  // namespace
