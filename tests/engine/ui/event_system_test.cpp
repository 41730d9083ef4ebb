#include "engine/ui/event_system.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_area.h"
#include "support/engine_fixture.h"

namespace {

using engine::Image;
using engine::PointerEventData;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// Shared by all recorders, so that the order of notices across different elements can be checked,
// such as A's exit before B's enter.
std::vector<std::string> g_log;

class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
 public:
  void OnPointerDown(PointerEventData&) override {
    Add("down");
    // Selects from inside the press notice, which lets a test check that the same press does not
    // drop the selection again.
    if (selectOnDown) engine::EventSystem::current()->SetSelectedGameObject(&gameObject());
  }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  bool selectOnDown = false;

 private:
  void Add(const char* what) { g_log.push_back(gameObject().name() + ":" + what); }
};

class EventSystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
    // Recorder and the tests use EventSystem::current(), so an event system has to exist before
    // the first press.
    SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas_ = MakeCanvas("Canvas", 0);
  }
  SceneObject* MakeCanvas(const char* name, int sortOrder) {
    SceneObject* obj = SceneObject::Create(name);
    obj->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    obj->AddComponent<RectTransform>();
    return obj;
  }
  // A square image of `size` reference units centred at `center` (reference units from the
  // canvas centre). On the 540 x 960 test screen one unit is half a pixel.
  SceneObject* Element(const char* name, SceneObject* parent, Vector2 center, float size, bool recorder = true) {
    SceneObject* obj = SceneObject::Create(name, &parent->transform());
    auto* rt = obj->AddComponent<RectTransform>();
    rt->sizeDelta = {size, size};
    rt->SetAnchoredPosition(center);
    // The image is what a raycast hits, while the recorder only listens. An element without a
    // recorder can therefore still block those below it.
    obj->AddComponent<Image>();
    if (recorder) obj->AddComponent<Recorder>();
    return obj;
  }
  // (270, 480) is the centre of the test screen. For example, {-200, 0} becomes (170, 480) and {0,
  // 600} becomes (270, 780).
  static Vector2 Screen(Vector2 reference) { return {270.0f + reference.x * 0.5f, 480.0f + reference.y * 0.5f}; }
  // Takes two frames: the first brings enter and down, the second up, click and exit. The exit
  // comes because a released pointer no longer rests on anything.
  void Tap(Vector2 at) {
    backend_.Press(Screen(at));
    Step();
    backend_.Release();
    Step();
  }
  SceneObject* canvas_ = nullptr;
};

TEST_F(EventSystemTest, ClickNeedsReleaseOverThePressedElement) {
  // A covers -300 to -100 horizontally and B covers 100 to 300, so the two never overlap and the
  // move between them crosses a gap.
  Element("A", canvas_, {-200, 0}, 200);
  Element("B", canvas_, {200, 0}, 200);

  Tap({-200, 0});
  EXPECT_EQ(g_log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

  g_log.clear();
  backend_.Press(Screen({-200, 0}));
  Step();
  backend_.MoveTo(Screen({200, 0}));
  Step();
  backend_.Release();
  Step();
  // The press belongs to A until release: A gets the up although the pointer is over B, and no
  // click is sent to either. B sees only the pointer coming and going.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
}

TEST_F(EventSystemTest, LeavingBeforeReleaseSendsExitAndNoClick) {
  Element("A", canvas_, {0, 0}, 200);
  backend_.Press(Screen({0, 0}));
  Step();
  backend_.MoveTo(Screen({0, 600}));
  Step();
  // A reaches 100 units up and the pointer is now at 600, so the exit is sent in the frame of the
  // move while the press is still held.
  EXPECT_EQ(g_log.back(), "A:exit");
  backend_.Release();
  Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "A:up"}));
}

TEST_F(EventSystemTest, TopMostElementWinsAndBlockingImageShieldsTheOneBelow) {
  // Below spans -200 to 200 and Above spans 0 to 200 horizontally, so x = 100 lies on both and x =
  // -150 on Below alone.
  Element("Below", canvas_, {0, 0}, 400);
  SceneObject* above = Element("Above", canvas_, {100, 0}, 200);  // later sibling: drawn on top
  Tap({100, 0});
  EXPECT_EQ(g_log, (std::vector<std::string>{"Above:enter", "Above:down", "Above:up", "Above:click", "Above:exit"}));

  // A plain image over both, with no handlers of its own, swallows the press.
  g_log.clear();
  SceneObject* cover = Element("Cover", canvas_, {0, 0}, 1000, /*recorder=*/false);
  Tap({100, 0});
  EXPECT_TRUE(g_log.empty());

  // Not a raycast target: the pointer goes through to the top-most element below.
  cover->GetComponent<Image>()->raycastTarget = false;
  Tap({-150, 0});
  // Entry 3 is the click, after enter, down and up. The index holds because the log was empty
  // before this tap.
  EXPECT_EQ(g_log.at(3), "Below:click");

  // Moving the lower one last puts it on top.
  g_log.clear();
  // The children go from Below, Above, Cover to Below, Cover, Above, so child 0 is still Below
  // when the next line moves it to the end.
  above->transform().SetAsLastSibling();
  canvas_->transform().GetChild(0)->SetAsLastSibling();  // "Below"
  EXPECT_EQ(engine::EventSystem::Raycast(Screen({100, 0}))->name(), "Below");
}

TEST_F(EventSystemTest, CanvasSortOrderBeatsHierarchyOrder) {
  SceneObject* overlay = MakeCanvas("Overlay", 5);
  Element("OnOverlay", overlay, {0, 0}, 200);
  Element("OnBase", canvas_, {0, 0}, 200);
  SceneObject* late = MakeCanvas("Late", 0);
  Element("OnLate", late, {0, 0}, 200);
  EXPECT_EQ(engine::EventSystem::Raycast(Screen({0, 0}))->name(), "OnOverlay");
  // Puts the overlay beneath both canvases of order 0, which leaves the tie between those two to
  // the hierarchy.
  overlay->GetComponent<engine::Canvas>()->sortOrder = -1;
  // Equal orders: the later canvas in the hierarchy is on top.
  EXPECT_EQ(engine::EventSystem::Raycast(Screen({0, 0}))->name(), "OnLate");
  overlay->SetActive(false);
  late->SetActive(false);
  EXPECT_EQ(engine::EventSystem::Raycast(Screen({0, 0}))->name(), "OnBase");
}

TEST_F(EventSystemTest, NearestAncestorHandlerReceivesTheNoticesAndSelectionIsRemembered) {
  SceneObject* button = Element("Button", canvas_, {0, 0}, 300);
  // Without this the press would be logged but nothing would be selected.
  button->GetComponent<Recorder>()->selectOnDown = true;
  Element("Icon", button, {0, 0}, 100, /*recorder=*/false);  // hit first, has no handler
  ASSERT_EQ(engine::EventSystem::Raycast(Screen({0, 0}))->name(), "Icon");

  Tap({0, 0});
  // Icon is what the raycast hits, but it has no handler, so each notice climbs to Button and is
  // logged once under that name.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
  EXPECT_EQ(engine::EventSystem::current()->selected(), button);

  // A press somewhere else drops the selection.
  Tap({0, 800});
  // The button ends 150 units above the centre, so the press at 800 hits no element. Pressing
  // empty space is enough to clear the selection.
  EXPECT_EQ(engine::EventSystem::current()->selected(), nullptr);
}

TEST_F(EventSystemTest, DestroyingThePressedElementIsSafe) {
  SceneObject* a = Element("A", canvas_, {0, 0}, 200);
  backend_.Press(Screen({0, 0}));
  Step();
  engine::Destroy(a);
  Step();
  backend_.Release();
  Step();
  // The element is gone before the release, so neither exit, up nor click follows the down.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A:enter", "A:down"}));
}

// Raycasts skip the subtrees that hold no target, so every way a target enters or leaves a
// canvas's tree must reach the counts the skipping relies on; and what a raycast remembers of
// an element's components must follow them as they come and go.
TEST_F(EventSystemTest, TargetsAreFoundWhereverTheHierarchyPutsThem) {
  SceneObject* outside = SceneObject::Create("Outside");
  SceneObject* group = SceneObject::Create("Group", &outside->transform());
  SceneObject* leaf = Element("Leaf", group, {0, 0}, 200, /*recorder=*/false);
  SceneObject* plain = SceneObject::Create("Plain", &canvas_->transform());
  plain->AddComponent<RectTransform>()->sizeDelta = {300, 300};
  const Vector2 centre = Screen({0, 0});
  auto hit = [&] {
    SceneObject* found = engine::EventSystem::Raycast(centre);
    return found != nullptr ? found->name() : std::string("nothing");
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* hit;
    size_t canvasTargets;
  };
  const Case cases[] = {
      {"built outside any canvas", [] {}, "nothing", 0},
      {"its group moved under the canvas", [&] { group->transform().SetParent(&canvas_->transform(), false); },
       "Leaf", 1},
      {"an image added to a plain element on top",
       [&] {
         plain->transform().SetAsLastSibling();
         plain->AddComponent<Image>();
       },
       "Plain", 2},
      {"the image stops taking hits", [&] { plain->GetComponent<Image>()->raycastTarget = false; }, "Leaf", 1},
      {"and takes them again", [&] { plain->GetComponent<Image>()->raycastTarget = true; }, "Plain", 2},
      {"the image removed at the end of a frame",
       [&] {
         engine::Destroy(plain->GetComponent<Image>());
         Step();
       },
       "Leaf", 1},
      {"an image added in its place", [&] { plain->AddComponent<Image>(); }, "Plain", 2},
      {"the image swapped for another between raycasts",
       [&] {
         engine::Destroy(plain->GetComponent<Image>());
         Step();
         plain->AddComponent<Image>();
       },
       "Plain", 2},
      {"the new image stops taking hits", [&] { plain->GetComponent<Image>()->raycastTarget = false; }, "Leaf", 1},
      {"and takes them again", [&] { plain->GetComponent<Image>()->raycastTarget = true; }, "Plain", 2},
      {"the image's element switched off", [&] { plain->SetActive(false); }, "Leaf", 1},
      {"the leaf's group switched off too",
       [&] { group->SetActive(false); }, "nothing", 0},
      {"both switched on again",
       [&] {
         group->SetActive(true);
         plain->SetActive(true);
       },
       "Plain", 2},
      {"the group moved back out", [&] { group->transform().SetParent(&outside->transform(), false); }, "Plain", 1},
      {"the leaf moved straight under the canvas, on top",
       [&] { leaf->transform().SetParent(&canvas_->transform(), false); }, "Leaf", 2},
      {"the leaf destroyed", [&] { engine::DestroyImmediate(leaf); }, "Plain", 1},
      {"a group destroyed with an element in it",
       [&] {
         group->transform().SetParent(&canvas_->transform(), false);
         Element("Inner", group, {0, 0}, 200, /*recorder=*/false);
         engine::DestroyImmediate(group);
       },
       "Plain", 1},
      {"the plain element destroyed at the end of a frame",
       [&] {
         engine::Destroy(plain);
         Step();
       },
       "nothing", 0},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(hit(), c.hit) << c.what;
    EXPECT_EQ(canvas_->pointerTargetCount(), c.canvasTargets) << c.what;
  }
  EXPECT_EQ(outside->pointerTargetCount(), 0u);
}

TEST_F(EventSystemTest, DraggingAListScrollsItAndCancelsTheTileClick) {
  // A 400-unit viewport over a 1000-unit content with one tile at its top.
  SceneObject* viewport = Element("Viewport", canvas_, {0, 0}, 400, /*recorder=*/false);
  auto* scroll = viewport->AddComponent<engine::ScrollArea>();
  SceneObject* content = SceneObject::Create("Content", &viewport->transform());
  auto* contentRect = content->AddComponent<RectTransform>();
  // Anchored along the viewport's top edge with the pivot at its own top, the content starts with
  // both tops aligned. A width of 0 means as wide as the viewport.
  contentRect->anchorMin = {0, 1};
  contentRect->anchorMax = {1, 1};
  contentRect->pivot = {0.5f, 1};
  contentRect->sizeDelta = {0, 1000};
  scroll->content = contentRect;
  SceneObject* tile = Element("Tile", content, {0, -100}, 150);
  auto* tileRect = tile->GetComponent<RectTransform>();
  // Measured from the content's top, the tile's centre is 100 units below the viewport's upper
  // edge at 200. It spans 25 to 175, so the press at 100 lands in its middle.
  tileRect->anchorMin = tileRect->anchorMax = {0.5f, 1};
  // 1000 units of content less the 400 that are visible.
  EXPECT_FLOAT_EQ(scroll->maxOffset(), 600.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

  backend_.Press(Screen({0, 100}));  // on the tile
  Step();
  backend_.MoveTo(Screen({0, 150}));  // 25 px up: past the drag threshold
  Step();
  backend_.MoveTo(Screen({0, 250}));
  Step();
  backend_.Release();
  Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Tile:enter", "Tile:down", "Tile:up", "Tile:exit"}));
  // The whole way from the press counts, from 530 to 605 px, including the 25 px that first
  // crossed the threshold.
  EXPECT_FLOAT_EQ(scroll->offset(), 150.0f);  // 75 px = 150 units

  backend_.MoveTo(Screen({0, 0}));
  backend_.Scroll({0, -20});  // wheel down, far past the end: clamped
  Step();
  EXPECT_FLOAT_EQ(scroll->offset(), 600.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  // The tile now lies above the viewport, where the viewport clips it away.
  EXPECT_EQ(engine::EventSystem::Raycast(Screen({0, 100}))->name(), "Viewport");
  // Scrolled by 600, the tile's centre is at 700, exactly where this ray goes, but outside the
  // viewport it cannot be hit.
  EXPECT_EQ(engine::EventSystem::Raycast(Screen({0, 700})), nullptr);
}

}  // namespace
