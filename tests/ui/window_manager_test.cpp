/*
 * Drives the window manager with small windows that write each notice they get into one journal,
 * so that a test can compare a whole order of events as text, such as "page.unfocus" before
 * "dialog.active". The fixture lays out two views, lets the manager collect them and then
 * registers the two windows that use them. Views must exist before Initialize, and a window must
 * be registered before ShowWindow can find it by its class.
 */
#include "src/ui/window_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "src/ui/window.h"
#include "ui/ui_fixture.h"

namespace window_manager_test {

// The manager tells views apart by class alone, so these need no content, just separate types.
class PageView : public game::WindowView {};
class DialogView : public game::WindowView {};
class OtherView : public game::WindowView {};

class NoteContext : public game::WindowContext {
 public:
  explicit NoteContext(std::string n) : note(std::move(n)) {}
  std::string note;
};

// Writes what happens to it into a shared journal.
template <class View>
class Journaled : public game::Window<View> {
 public:
  // The journal is borrowed and must outlive the window.
  Journaled(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
  // The cast gives null both for no context and for a context of another type, and the entry is
  // then plain "active". With a note it reads like "page.active:first".
  void OnActive() override {
    auto* note = dynamic_cast<NoteContext*>(this->_context.get());
    Add("active" + (note ? ":" + note->note : std::string()));
  }
  // The base runs first, so the entry is written after the window's own handling is done. OnFocus
  // and Unfocus keep the same order.
  void OnHide() override {
    game::Window<View>::OnHide();
    Add("hide");
  }
  void OnFocus() override {
    game::Window<View>::OnFocus();
    Add("focus");
  }
  void Unfocus() override {
    game::Window<View>::Unfocus();
    Add("unfocus");
  }
  // Only recorded, without the base's handling, so a back key leaves the window open in these
  // tests.
  void OnBackPressed() override { Add("back"); }
  // The base depends on the template parameter, so its members are found only through this->.
  View* view() { return this->_window(); }

 private:
  void Add(const std::string& what) { journal_->push_back(name_ + "." + what); }
  std::string name_;
  std::vector<std::string>* journal_;
};

// A class of its own rather than an alias: the manager looks windows up by type, and its error
// messages print this type's name.
class PageWindow : public Journaled<PageView> {
 public:
  using Journaled::Journaled;
};
class DialogWindow : public Journaled<DialogView> {
 public:
  using Journaled::Journaled;
};
// Never passed to AddController, so showing it must fail.
class UnregisteredWindow : public Journaled<OtherView> {
 public:
  using Journaled::Journaled;
};

class WindowManagerTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Laid out active, as an editor leaves them; start-up hides them.
    pageView = engine::SceneObject::Create("Page", &holder())->AddComponent<PageView>();
    dialogView = engine::SceneObject::Create("Dialog", &holder())->AddComponent<DialogView>();
    game::WindowManager::Initialize();
    game::WindowManager::AddController(&page);
    game::WindowManager::AddController(&dialog);
    journal.clear();
  }

  // Declared before the windows that point to it, so it is destroyed after them.
  std::vector<std::string> journal;
  PageWindow page{"page", &journal};
  DialogWindow dialog{"dialog", &journal};
  PageView* pageView = nullptr;
  DialogView* dialogView = nullptr;
};

TEST_F(WindowManagerTest, StartUpTakesTheLaidOutViewsAndHidesThem) {
  EXPECT_FALSE(pageView->gameObject().activeSelf());
  EXPECT_FALSE(dialogView->gameObject().activeSelf());
  EXPECT_EQ(page.view(), pageView);
  // The view is bound on first use: page was asked for its view on the line above, dialog never
  // was.
  EXPECT_TRUE(page.IsInstantiated);
  EXPECT_FALSE(dialog.IsInstantiated);
}

TEST_F(WindowManagerTest, ASecondViewOfOneClassIsReportedAndTheFirstKept) {
  // Placed behind the fixture's Page among the holder's children, so Page is met first. OtherView
  // comes after the duplicate to show whether the scan gets past it.
  auto* copy = engine::SceneObject::Create("PageCopy", &holder())->AddComponent<PageView>();
  auto* other = engine::SceneObject::Create("Other", &holder())->AddComponent<OtherView>();
  engine::LogCapture capture;
  game::WindowManager::Initialize();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "WindowManager already contains view with type = window_manager_test::PageView"));
  // Start-up goes on past the fault: later views are still taken, and every view is hidden.
  EXPECT_EQ(game::WindowManager::LoadWindowTemplate<PageView>(), pageView);
  EXPECT_EQ(game::WindowManager::LoadWindowTemplate<OtherView>(), other);
  EXPECT_FALSE(copy->gameObject().activeSelf());
  EXPECT_FALSE(other->gameObject().activeSelf());
}

TEST_F(WindowManagerTest, StackOpensFocusesAndClosesInOrder) {
  game::WindowManager::ShowWindow<PageWindow>(std::make_shared<NoteContext>("first"));
  EXPECT_TRUE(pageView->gameObject().activeSelf());
  EXPECT_TRUE(page.IsShown && page.IsFocused);

  // Over it without closing it: both stay open, the dialog draws last.
  bool shown = false;
  // The false keeps the windows already open. The callback has run by the time ShowWindow returns,
  // since no frame is stepped before the check.
  game::WindowManager::ShowWindow<DialogWindow>(nullptr, false, [&] { shown = true; });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(page.IsShown);
  EXPECT_FALSE(page.IsFocused);
  EXPECT_TRUE(dialog.IsFocused);
  EXPECT_EQ(holder().GetChild(holder().childCount() - 1), &dialogView->transform());
  EXPECT_TRUE(pageView->gameObject().activeSelf());

  // Closing the top gives focus back below.
  game::WindowManager::HideWindow<DialogWindow>();
  EXPECT_FALSE(dialogView->gameObject().activeSelf());
  EXPECT_TRUE(page.IsFocused);

  // Opening gives no "focus" entry and closing gives no "unfocus" entry. Those two notices go to
  // the window below, when it is covered and when it is uncovered.
  EXPECT_EQ(journal, (std::vector<std::string>{"page.active:first", "page.unfocus", "dialog.active", "dialog.hide",
                                               "page.focus"}));
}

TEST_F(WindowManagerTest, OpeningTheTopWindowAgainIsIgnored) {
  game::WindowManager::ShowWindow<PageWindow>(std::make_shared<NoteContext>("first"));
  game::WindowManager::ShowWindow<PageWindow>(std::make_shared<NoteContext>("second"));
  // The second context is dropped with the call, so the window keeps showing "first".
  EXPECT_EQ(journal, (std::vector<std::string>{"page.active:first"}));
}

TEST_F(WindowManagerTest, HideOtherClosesEveryWindowEvenTheOneBeingReopened) {
  game::WindowManager::ShowWindow<PageWindow>(std::make_shared<NoteContext>("first"));
  game::WindowManager::ShowWindow<DialogWindow>(nullptr, false);
  journal.clear();
  game::WindowManager::ShowWindow<PageWindow>(std::make_shared<NoteContext>("again"), true);
  // Windows close from the top down, and page then opens afresh with the new context instead of
  // just regaining focus.
  EXPECT_EQ(journal, (std::vector<std::string>{"dialog.hide", "page.hide", "page.active:again"}));
  EXPECT_EQ(game::WindowManager::OpenWindows(), (std::vector<game::WindowBase*>{&page}));
}

TEST_F(WindowManagerTest, ClosingAWindowBelowTheTopLeavesTheTopAlone) {
  game::WindowManager::ShowWindow<PageWindow>();
  game::WindowManager::ShowWindow<DialogWindow>(nullptr, false);
  journal.clear();
  game::WindowManager::HideWindow<PageWindow>();
  // The dialog held the focus all along, so it gets no notice when a window beneath it goes.
  EXPECT_EQ(journal, (std::vector<std::string>{"page.hide"}));
  EXPECT_TRUE(dialog.IsFocused);
  // Not open: nothing happens.
  game::WindowManager::HideWindow<PageWindow>();
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(WindowManagerTest, BackKeyReachesOnlyTheTopWindow) {
  // With no window open, the key has no receiver and must do no harm.
  TapKey(engine::KeyCode::Escape);
  EXPECT_TRUE(journal.empty());
  game::WindowManager::ShowWindow<PageWindow>();
  game::WindowManager::ShowWindow<DialogWindow>(nullptr, false);
  journal.clear();
  TapKey(engine::KeyCode::Escape);
  EXPECT_EQ(journal, (std::vector<std::string>{"dialog.back"}));
  Step();
  EXPECT_EQ(journal.size(), 1u) << "one key press, one notice";
}

TEST_F(WindowManagerTest, FaultsAreLoggedAndChangeNothing) {
  std::vector<std::string> otherJournal;
  // Same class as page but with its own journal, so any notice that reached it by mistake would
  // show up there.
  PageWindow second{"second", &otherJournal};
  UnregisteredWindow stranger{"stranger", &otherJournal};
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // The first case needs an empty stack, so nothing may be shown before this loop has run.
  const std::vector<Case> cases = {
      {[] { game::WindowManager::HideWindow<PageWindow>(); }, "There are no windows to close"},
      {[&] { game::WindowManager::AddController(&second); },
       "WindowManager already contains controller with type = window_manager_test::PageWindow"},
      {[] { game::WindowManager::ShowWindow<UnregisteredWindow>(); },
       "WindowManager doesn't contain controller with type = window_manager_test::UnregisteredWindow"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count of one covers that case's error alone.
    engine::LogCapture capture;
    c.call();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.message)) << c.message;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1) << c.message;
  }
  // The first registration stays.
  game::WindowManager::ShowWindow<PageWindow>();
  EXPECT_TRUE(page.IsShown);
  EXPECT_FALSE(second.IsShown);
  EXPECT_TRUE(otherJournal.empty());
  EXPECT_FALSE(stranger.IsShown);
}

}  // namespace window_manager_test
