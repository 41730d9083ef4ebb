#include <gtest/gtest.h>

#include "src/progress/localize.h"
#include "src/progress/world_reward_data.h"
#include "src/ui/rewards_window_context.h"
#include "src/ui/show_rewards_window.h"
#include "src/ui/world_shop_window.h"
#include "ui/windows_fixture.h"

namespace world_windows_test {

using game::WindowManager;

class WorldShopTest : public ui_test::WindowsTest {
 protected:
  game::WorldShopWindowView* view() { return ViewOf<game::WorldShopWindowView>(); }
  // A reference to the window's own list, which follows later openings; copy it to compare tiles
  // across them.
  const std::vector<game::WorldElement*>& tiles() { return shopWindow->elements(); }
  void Open() {
    WindowManager::ShowWindow<game::WorldShopWindow>();
    Step(2);
  }
  // Looks at each child's own flag, so tiles that are switched off but still parented here are
  // left out.
  static size_t ActiveChildren(engine::RectTransform* container) {
    size_t n = 0;
    for (size_t i = 0; i < container->transform().childCount(); ++i) {
      n += container->transform().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    }
    return n;
  }
};

TEST_F(WorldShopTest, TilesAlternateColumnsAndShowTheirState) {
  worlds.UnlockWorld(2);
  Open();
  ASSERT_EQ(tiles().size(), 5u);
  EXPECT_EQ(ActiveChildren(view()->_leftElementsContainer), 3u);
  EXPECT_EQ(ActiveChildren(view()->_rightElementsContainer), 2u) << "an odd count leaves the right column shorter";
  for (size_t i = 0; i < tiles().size(); ++i) {
    EXPECT_EQ(&tiles()[i]->transform().parent()->gameObject(),
              &(i % 2 == 0 ? view()->_leftElementsContainer : view()->_rightElementsContainer)->gameObject());
  }
  const game::WorldElement* selected = tiles()[0];
  const game::WorldElement* owned = tiles()[2];
  const game::WorldElement* locked = tiles()[3];
  EXPECT_EQ(selected->_backgroundImg->color(), selected->_selectedColor);
  EXPECT_EQ(owned->_backgroundImg->color(), owned->_normalColor);
  EXPECT_EQ(locked->_backgroundImg->color(), locked->_lockedColor);
  EXPECT_FALSE(Active(owned->_unlockLabel));
  EXPECT_TRUE(Active(locked->_unlockLabel));
  EXPECT_EQ(locked->_unlockLabel->text(), "Unlocks at league 37");
  EXPECT_TRUE(locked->_btn->lockedState);
  EXPECT_GE(view()->_content->sizeDelta.y, 3 * 420.0f) << "the list is as tall as its longer column";
}

TEST_F(WorldShopTest, TappingAnOwnedWorldSelectsItAndRepaints) {
  worlds.UnlockWorld(1);
  Open();
  Tap(tiles()[3]->gameObject());  // locked
  Tap(tiles()[0]->gameObject());  // already selected
  // The fake notes refused requests as well, so an empty list proves that the window itself held
  // back both taps.
  EXPECT_TRUE(worlds.applied.empty());

  Tap(tiles()[1]->gameObject());
  EXPECT_EQ(worlds.applied, (std::vector<int>{1}));
  EXPECT_EQ(tiles()[1]->_backgroundImg->color(), tiles()[1]->_selectedColor);
  // World 0 lost the selection but is still owned, so it turns to the normal colour and not the
  // locked one.
  EXPECT_EQ(tiles()[0]->_backgroundImg->color(), tiles()[0]->_normalColor);
  EXPECT_EQ(view()->_playerColorImages[0]->color(), worlds.worlds[1]->staticData->allowColor);
}

TEST_F(WorldShopTest, ScrollingAcrossATileDoesNotSelectIt) {
  // Unlocked so that a plain tap would select it, which leaves the movement as the one reason that
  // nothing is applied.
  worlds.UnlockWorld(1);
  Open();
  const engine::Vector2 start = CenterOf(tiles()[1]->gameObject());
  backend_.Press(start);
  Step();
  // Ten steps of 12 move the pointer 120 units while it is held down.
  for (int i = 1; i <= 10; ++i) {
    backend_.MoveTo(start + engine::Vector2(0.0f, 12.0f * static_cast<float>(i)));
    Step();
  }
  backend_.Release();
  Step();
  EXPECT_TRUE(worlds.applied.empty());
  EXPECT_EQ(Top(), shopWindow.get());
}

TEST_F(WorldShopTest, OpeningMarksWorldsSeenAndReusesPooledTiles) {
  worlds.unseen = true;
  WindowManager::ShowWindow<game::MainWindow>();
  Tap(ViewOf<game::MainWindowView>()->worldShopBtn->gameObject());
  EXPECT_EQ(Top(), shopWindow.get());
  EXPECT_FALSE(worlds.unseen);
  // A copy, because tiles() refers to the list that the next opening fills again.
  std::vector<game::WorldElement*> first = tiles();

  Tap(view()->closeBtn->gameObject());
  EXPECT_EQ(Top(), mainWindow.get());
  EXPECT_FALSE(Active(ViewOf<game::MainWindowView>()->_worldPimp));
  Tap(ViewOf<game::MainWindowView>()->worldShopBtn->gameObject());
  // Exactly five across both columns, so the first opening left no extra active tiles behind.
  EXPECT_EQ(ActiveChildren(view()->_leftElementsContainer) + ActiveChildren(view()->_rightElementsContainer), 5u);
  for (game::WorldElement* tile : tiles()) {
    EXPECT_NE(std::find(first.begin(), first.end(), tile), first.end()) << "a tile from the pool";
  }
  // A reused tile keeps one registration: one tap applies once.
  worlds.UnlockWorld(4);
  // Closed and opened again so that the tile is painted with world 4 unlocked. This is the third
  // opening, and a handler added each time would apply the world three times.
  TapKey(engine::KeyCode::Escape);
  Tap(ViewOf<game::MainWindowView>()->worldShopBtn->gameObject());
  Tap(tiles()[4]->gameObject());
  EXPECT_EQ(worlds.applied, (std::vector<int>{4}));
}

class RewardsWindowTest : public ui_test::WindowsTest {
 protected:
  game::ShowRewardsWindowView* view() { return ViewOf<game::ShowRewardsWindowView>(); }
  void Open(const std::vector<int>& worldIds, bool withOther = false) {
    auto context = std::make_shared<game::RewardsWindowContext>();
    if (withOther) context->appliedRewards.push_back(std::make_shared<OtherReward>());
    for (int id : worldIds) {
      context->appliedRewards.push_back(
          std::make_shared<game::WorldRewardData>(game::ERewardSource::League, id, nullptr));
    }
    WindowManager::ShowWindow<game::ShowRewardsWindow>(context, true, {}, [this] { ++closes; });
  }
  struct OtherReward : game::RewardData {
    OtherReward() : RewardData(game::ERewardSource::League) {}
    void Apply() override {}
  };
  void TapBackground() { Tap(engine::Vector2(270.0f, 60.0f)); }
  // The label showing `key`, wherever the layout puts it.
  static engine::SceneObject* LabelOf(engine::Transform& under, const std::string& key) {
    for (size_t i = 0; i < under.childCount(); ++i) {
      engine::SceneObject& child = under.GetChild(i)->gameObject();
      if (auto* localize = child.GetComponent<game::Localize>(); localize != nullptr && localize->_key == key) {
        return &child;
      }
      if (engine::SceneObject* found = LabelOf(child.transform(), key)) return found;
    }
    return nullptr;
  }
  int closes = 0;
};

TEST_F(RewardsWindowTest, WithoutAWorldRewardTheWindowClosesAtOnce) {
  for (bool withOther : {false, true}) {
    // Both rounds share one fixture, so the count starts over.
    closes = 0;
    Open({}, withOther);
    // No frame is stepped, so the window has closed again before ShowWindow returns.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(rewardsWindow->IsShown);
    EXPECT_TRUE(game::WindowManager::OpenWindows().empty());
  }
}

TEST_F(RewardsWindowTest, ARewardForAnUnknownWorldIsSkipped) {
  worlds.UnlockWorld(1);
  // The module has no world 99. It stands first, so the window must already skip it when choosing
  // what to show on opening.
  Open({99, 1});
  Step();
  EXPECT_EQ(rewardsWindow->currentWorld(), worlds.worlds[1]);
  TapBackground();
  Step();
  EXPECT_EQ(closes, 1);
}

TEST_F(RewardsWindowTest, EachTapOrBackKeyShowsTheNextWorldThenCloses) {
  worlds.UnlockWorld(1);
  worlds.UnlockWorld(2);
  Open({1, 2}, true);
  Step();
  EXPECT_EQ(rewardsWindow->currentWorld(), worlds.worlds[1]);
  EXPECT_EQ(view()->worldImg->sprite(), worlds.worlds[1]->staticData->sprite);
  TapBackground();
  EXPECT_EQ(rewardsWindow->currentWorld(), worlds.worlds[2]);
  EXPECT_EQ(closes, 0);
  // The back key moves on just as a tap does, and after the last world that means closing.
  TapKey(engine::KeyCode::Escape);
  Step();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(rewardsWindow->IsShown);
  // Moving through the worlds only shows them; none is selected on the way.
  EXPECT_TRUE(worlds.applied.empty());
}

TEST_F(RewardsWindowTest, TappingThePictureAppliesTheShownWorldAndStays) {
  worlds.UnlockWorld(1);
  Open({1});
  Step();
  Tap(view()->worldImg->gameObject());
  EXPECT_EQ(worlds.applied, (std::vector<int>{1}));
  // This was the only world, so a tap that also reached the background would have closed the
  // window.
  EXPECT_TRUE(rewardsWindow->IsShown);
  TapBackground();
  Step();
  EXPECT_EQ(closes, 1);
}

TEST_F(RewardsWindowTest, TappingTheCaptionUnderThePictureAppliesTheWorldToo) {
  worlds.UnlockWorld(1);
  Open({1});
  Step();
  engine::SceneObject* caption = LabelOf(view()->gameObject().transform(), "#rewards_apply");
  ASSERT_NE(caption, nullptr);
  const engine::Rect picture = engine::RectTransform::PlacementOf(&view()->worldImg->gameObject()).rect;
  const engine::Vector2 words = CenterOf(*caption);
  ASSERT_LT(words.y, picture.y) << "the caption sits under the picture";
  // On the words, and between them and the picture.
  for (const engine::Vector2 at : {words, engine::Vector2(words.x, (words.y + picture.y) * 0.5f)}) {
    worlds.applied.clear();
    Tap(at);
    EXPECT_EQ(worlds.applied, (std::vector<int>{1})) << at.x << ", " << at.y;
    Step();
    EXPECT_TRUE(rewardsWindow->IsShown);
    EXPECT_EQ(closes, 0);
  }
}

}  // namespace world_windows_test
