#pragma once
// The game scene started as the loading screen starts it, on a clean engine, with our own ad
// service (interstitials close themselves) and analytics that record the level events.
#include <memory>
#include <vector>

#include "engine/core/loop.h"
#include "engine/core/scene_object.h"
#include "engine/services/analytics_service.h"
#include "engine/services/house_ad_service.h"
#include "src/content/main_scene.h"
#include "src/content/startup_scene.h"
#include "src/flow/game_manager.h"
#include "src/flow/initializer.h"
#include "src/progress/asset_manager.h"
#include "src/ui/window_manager.h"
#include "support/engine_fixture.h"

namespace testing_support {

class RecordingAnalytics : public engine::AnalyticsService {
 public:
  void AddProgressionEvent(const engine::ProgressionEvent& event) override { events.push_back(event); }
  int Count(engine::ProgressionStatus status) const {
    int count = 0;
    for (const auto& event : events) count += event.status == status ? 1 : 0;
    return count;
  }
  std::vector<engine::ProgressionEvent> events;
};

class GameSceneTest : public EngineTest {
 protected:
  // The game reads the static data afresh, whatever an earlier test left in the process.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::SetStreamingAssetsPath(GLOWGATE_STREAMING_ASSETS);
    game::AssetManager::Reset();
  }
  void TearDown() override {
    engine::Loop::Reset();
    engine::AdService::Install(nullptr);
    engine::AnalyticsService::Install(nullptr);
    ads_.reset();
    game::AssetManager::Reset();
    EngineTest::TearDown();
  }

  // Starts (or, after an engine reset, restarts) the game scene from the save files in the data
  // folder; with `throughLoadingScreen` as the game itself starts, through the start-up scene.
  bool StartGame(engine::HouseAdBehaviour behaviour = engine::HouseAdBehaviour::AlwaysFill,
                 bool throughLoadingScreen = false) {
    engine::HouseAdSettings settings;
    settings.behaviour = behaviour;
    settings.autoCloseInterstitialSeconds = 0.5f;
    ads_ = std::make_unique<engine::HouseAdService>(settings);
    engine::AdService::Install(ads_.get());
    engine::AnalyticsService::Install(&analytics_);
    return throughLoadingScreen ? game::StartupScene::Start() : game::MainScene::Start();
  }
  // Forgets the running game as a closed app would: the engine goes, the save files stay.
  void QuitGame() {
    engine::Loop::Reset();
    engine::AdService::Install(nullptr);
    ads_.reset();
  }

  static game::Initializer& initializer() { return *engine::FindFirstActive<game::Initializer>(); }
  static game::GameManager& gameManager() { return *engine::FindFirstActive<game::GameManager>(); }
  template <class T>
  static bool IsTop() {
    const auto open = game::WindowManager::OpenWindows();
    return !open.empty() && dynamic_cast<T*>(open.back()) != nullptr;
  }

  std::unique_ptr<engine::HouseAdService> ads_;
  RecordingAnalytics analytics_;
};

}  // namespace testing_support
