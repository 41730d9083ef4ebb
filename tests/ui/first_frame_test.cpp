// The first drawn frame of a window shows the window as it stays, not as it was before it started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "src/ui/main_window_view.h"
#include "support/game_scene_fixture.h"

namespace {

class FirstFrameTest : public testing_support::GameSceneTest {};

// Through the loading screen the game scene arrives at the end of a frame, and that frame is the
// first drawn with the main window: its captions are there and the developer button is not.
TEST_F(FirstFrameTest, TheMainWindowsFirstFrameShowsItStarted) {
  ASSERT_TRUE(StartGame(engine::HouseAdBehaviour::AlwaysFill, /*throughLoadingScreen=*/true));
  game::MainWindowView* view = nullptr;
  for (int frame = 0; frame < 600 && view == nullptr; ++frame) {
    Step();
    view = engine::FindFirstActive<game::MainWindowView>();
  }
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->cheatMenuBtn->gameObject().activeInHierarchy());
  std::vector<engine::TextLabel*> labels;
  view->gameObject().GetComponentsInChildren(labels);
  std::vector<std::string> captions;
  for (const engine::TextLabel* label : labels) {
    const engine::Transform* parent = label->transform().parent();
    const bool onShopButton = parent != nullptr && parent->gameObject().name() == "WorldShop";
    if (label->gameObject().name() == "TapToPlay" || onShopButton) captions.push_back(label->text());
  }
  ASSERT_EQ(captions.size(), 2u);
  for (const std::string& caption : captions) EXPECT_FALSE(caption.empty());
}

}  // namespace
