// A game that cannot write its saves tells the player so, once, over the main window.
#include "src/ui/save_failure_notice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "src/progress/localization.h"
#include "src/ui/main_window.h"
#include "src/ui/notification_window.h"
#include "src/ui/notification_window_view.h"
#include "src/ui/settings_window.h"
#include "support/game_scene_fixture.h"

namespace {

using game::WindowManager;

class SaveFailureNoticeTest : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    notAFolder_ = dataDir_ / "a-file";
    std::ofstream(notAFolder_) << "not a folder";
  }
  static std::string Notice() {
    const auto* view = WindowManager::LoadWindowTemplate<game::NotificationWindowView>();
    return IsTop<game::NotificationWindow>() ? view->_descriptionText->text() : "";
  }
  void PressBack() {
    backend_.PressKey(engine::KeyCode::Escape);
    Step();
  }
  std::filesystem::path notAFolder_;
  engine::LogCapture log_;
};

TEST_F(SaveFailureNoticeTest, SavesThatCannotBeMadeAreToldOverTheMainWindowOnce) {
  engine::Application::SetPersistentDataPath(notAFolder_.string());
  ASSERT_TRUE(StartGame());
  Step(3);
  const std::string notice = Notice();
  EXPECT_EQ(notice, "Progress cannot be saved.\n" + notAFolder_.string() + "\nNot a directory");
  PressBack();
  EXPECT_TRUE(IsTop<game::MainWindow>());
  // Later failures do not bring it back.
  game::Localization::SetCurrentLanguage(game::Language::Russian);
  Step(3);
  engine::FinishFileWrites();
  Step();
  EXPECT_TRUE(IsTop<game::MainWindow>());
}

TEST_F(SaveFailureNoticeTest, AWriteThatFailsLaterIsToldOnceTheMainWindowIsBack) {
  ASSERT_TRUE(StartGame());
  Step(3);
  ASSERT_TRUE(IsTop<game::MainWindow>());
  WindowManager::ShowWindow<game::SettingsWindow>(nullptr, false);
  engine::Application::SetPersistentDataPath(notAFolder_.string());
  game::Localization::SetCurrentLanguage(game::Language::Russian);
  // The write happens a frame later on the writer's thread; nothing else is saved after it.
  Step(3);
  engine::FinishFileWrites();
  Step();
  EXPECT_TRUE(IsTop<game::SettingsWindow>()) << "the notice waits for the main window";
  WindowManager::HideWindow<game::SettingsWindow>();
  Step();
  const std::string notice = Notice();
  EXPECT_EQ(notice.rfind("Прогресс не сохраняется.\n", 0), 0u) << notice;
}

}  // namespace
