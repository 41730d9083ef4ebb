#include "engine/ui/rect_transform.h"

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

class RectTransformTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvasObject_ = SceneObject::Create("Canvas");
    canvas_ = canvasObject_->AddComponent<engine::Canvas>();
    canvasObject_->AddComponent<RectTransform>();
  }
  RectTransform* Element(SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos,
                         Vector2 size) {
    auto* obj = SceneObject::Create("E", &parent->transform());
    auto* rt = obj->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  static void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
  }
  SceneObject* canvasObject_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
};

TEST_F(RectTransformTest, CanvasScaleMatchesWidthHeightOrBlend) {
  struct Case {
    int w, h;
    float match;
    float scale;
  } cases[] = {
      {540, 960, 0.0f, 0.5f},     // same aspect as the reference
      {1080, 960, 0.0f, 1.0f},    // wide screen, width wins
      {1080, 960, 1.0f, 0.5f},    // wide screen, height wins
      {1080, 960, 0.5f, 0.70710678f},  // geometric blend
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.w, c.h);
    canvas_->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
  }
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsGiveScreenPixels) {
  // 540 x 960 screen, reference 1080 x 1920: half a pixel per reference unit.
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;
  } cases[] = {
      // Centred, offset right and down.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {270, 430, 100, 50}},
      // Stretched with a 50-unit margin on every side.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {25, 25, 490, 910}},
      // Top-left corner, pivot top-left.
      {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 40}, {5, 930, 50, 20}},
      // Stretched horizontally along the bottom, pivot bottom-centre.
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 200}, {0, 20, 540, 100}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = Element(canvasObject_, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    ExpectRect(rt->screenRect(), c.expected);
  }
}

TEST_F(RectTransformTest, NestedElementsFollowParentRectAndScale) {
  RectTransform* panel = Element(canvasObject_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  ExpectRect(panel->screenRect(), {170, 430, 200, 100});
  RectTransform* fill = Element(&panel->gameObject(), {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  ExpectRect(fill->screenRect(), {170, 430, 100, 100});
  // Scaling the panel about its centre scales its children and their offsets with it.
  panel->transform().SetLocalScale({2, 2, 1});
  ExpectRect(panel->screenRect(), {70, 380, 400, 200});
  ExpectRect(fill->screenRect(), {70, 380, 200, 200});
  RectTransform* badge = Element(&panel->gameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {40, 40});
  // Corner at (470, 580); offset -20 units = -20 px at scale 0.5 × 2; 40 units = 40 px.
  ExpectRect(badge->screenRect(), {430, 540, 40, 40});
}

}  // namespace
