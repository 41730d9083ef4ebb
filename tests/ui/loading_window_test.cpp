#include "src/ui/loading_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "src/audio/sound_manager.h"
#include "src/content/startup_scene.h"
#include "src/progress/asset_manager.h"
#include "src/progress/static_data_bundle.h"
#include "src/ui/main_window.h"
#include "support/game_scene_fixture.h"

namespace {

class LoadingWindowTest : public testing_support::GameSceneTest {
 protected:
  // Without these two resets, a test that points the path at a broken folder would pass that
  // folder on to the next test.
  void TearDown() override {
    GameSceneTest::TearDown();
    engine::Application::SetStreamingAssetsPath("");
    game::AssetManager::Reset();
  }

  // As the app starts: the start-up scene first, with our own ad service installed.
  bool Launch() {
    game::AssetManager::Reset();
    // ads_ keeps the service alive, since Install receives just a plain pointer to it.
    ads_ = std::make_unique<engine::HouseAdService>(engine::HouseAdSettings{});
    engine::AdService::Install(ads_.get());
    return game::StartupScene::Start();
  }

  // Empty when no scene is active, so a comparison fails with a readable message instead of
  // reading through null.
  static std::string ActiveScene() {
    const engine::Scene* scene = engine::SceneLoader::activeScene();
    return scene != nullptr ? scene->name() : "";
  }
  static game::LoadingWindow* Loading() { return engine::FindFirstActive<game::LoadingWindow>(); }
};

TEST_F(LoadingWindowTest, GameSceneReplacesTheLoadingScreenOnlyAfterItsClosingAnimation) {
  ASSERT_TRUE(Launch());
  EXPECT_EQ(ActiveScene(), "StartupScene");
  game::SoundManager* sound = game::SoundManager::Instance();
  ASSERT_NE(sound, nullptr);

  // Counts just the frames spent waiting for the closing animation; loading frames are passed
  // over. Times the frame time it gives the animation's length, and the 0.05 s allowed below is
  // three frames at 60 per second.
  int closingFrames = 0;
  while (ActiveScene() == "StartupScene" && closingFrames < 600) {
    Step();
    game::LoadingWindow* loading = Loading();
    if (loading == nullptr || !loading->waitingForDisappear()) continue;
    ++closingFrames;
    EXPECT_TRUE(game::AssetManager::isStaticDataReady());
    EXPECT_EQ(engine::FindFirstActive<game::Initializer>(), nullptr) << "the game scene woke too early";
  }
  // The closing animation is seen to its end, then the switch comes.
  EXPECT_GE(closingFrames * backend_.frameTime(), game::StartupScene::DisableSeconds - 0.05f);
  Step();
  EXPECT_EQ(ActiveScene(), "MainScene");
  EXPECT_NE(engine::FindFirstActive<game::Initializer>(), nullptr);
  EXPECT_TRUE(IsTop<game::MainWindow>());
  EXPECT_EQ(Loading(), nullptr);
  // The sound manager made by the start-up scene plays on in the game scene.
  EXPECT_EQ(game::SoundManager::Instance(), sound);
}

TEST_F(LoadingWindowTest, MissingOrBrokenStaticDataStaysOnTheLoadingScreenWithTheReason) {
  const std::filesystem::path assets = dataDir_ / "assets";
  const struct {
    const char* what;
    const char* bundle;  // null: no file at all
    const char* english;
    const char* russian;
  } cases[] = {
      {"missing", nullptr, "The file is missing or cannot be read.", "Файл отсутствует или не читается."},
      {"broken", "{ not json", "The file is damaged.", "Файл повреждён."},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(assets);
    engine::Application::SetStreamingAssetsPath(assets.string());
    if (c.bundle != nullptr) {
      const std::filesystem::path file = game::StaticDataBundle::Path();
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << c.bundle;
    }
    engine::LogCapture log;
    ASSERT_TRUE(Launch()) << c.what;
    Step(240);
    EXPECT_EQ(ActiveScene(), "StartupScene") << c.what;
    EXPECT_EQ(engine::FindFirstActive<game::Initializer>(), nullptr) << c.what;
    game::LoadingWindow* loading = Loading();
    ASSERT_NE(loading, nullptr) << c.what;
    EXPECT_TRUE(loading->failed()) << c.what;
    ASSERT_TRUE(loading->_errorLabel->gameObject().activeInHierarchy()) << c.what;
    EXPECT_NE(loading->_errorLabel->text().find("could not be loaded"), std::string::npos) << c.what;
    EXPECT_NE(loading->_errorLabel->text().find("staticdata"), std::string::npos) << c.what;
    // The texts are part of what failed, so the reason is in both languages too.
    EXPECT_NE(loading->_errorLabel->text().find(c.english), std::string::npos) << c.what;
    EXPECT_NE(loading->_errorLabel->text().find(c.russian), std::string::npos) << c.what;
    EXPECT_FALSE(loading->_loadingIndicator->activeInHierarchy()) << c.what;
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << c.what;
    QuitGame();
  }
}

}  // namespace
