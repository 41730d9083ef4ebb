/*
 * Builds a small scene of two canvases and checks the flat list of items made from it: canvases by
 * sort order, parents before their children, inactive elements left out, and content of a scroll
 * area marked with its clip.
 */
#include "engine/ui/ui_draw_list.h"

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/text_label.h"
#include "support/engine_fixture.h"

namespace {

using engine::RectTransform;
using engine::SceneObject;

using UiDrawListTest = testing_support::EngineTest;

TEST_F(UiDrawListTest, BackToFrontWithScrollAreaClips) {
  auto canvas = [](const char* name, int order) {
    SceneObject* obj = SceneObject::Create(name);
    obj->AddComponent<engine::Canvas>()->sortOrder = order;
    obj->AddComponent<RectTransform>();
    return obj;
  };
  auto element = [](const char* name, SceneObject* parent) {
    SceneObject* obj = SceneObject::Create(name, &parent->transform());
    obj->AddComponent<RectTransform>()->sizeDelta = {200, 200};
    return obj;
  };
  // Made first but with the higher order, so its popup must come last in the list.
  SceneObject* top = canvas("Top", 1);
  element("Popup", top)->AddComponent<engine::Image>();
  SceneObject* base = canvas("Base", 0);
  SceneObject* list = element("List", base);
  list->AddComponent<engine::Image>();
  // The area clips its children but not the image on its own object, so List stays unclipped while
  // Row is clipped to List's rectangle.
  list->AddComponent<engine::ScrollArea>();
  element("Row", list)->AddComponent<engine::TextLabel>()->SetText("row");
  SceneObject* hidden = element("Hidden", base);
  hidden->AddComponent<engine::Image>();
  hidden->SetActive(false);

  std::vector<engine::UiDrawItem> items;
  engine::BuildUiDrawList(items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].image->gameObject().name(), "List");
  EXPECT_FALSE(items[0].clipped);
  EXPECT_EQ(items[1].label->text(), "row");
  EXPECT_TRUE(items[1].clipped);
  EXPECT_EQ(items[1].clip, items[0].rect);
  // Half a pixel per reference unit on the 540-pixel-wide test screen.
  EXPECT_FLOAT_EQ(items[1].scale.y, 0.5f);
  EXPECT_EQ(items[2].image->gameObject().name(), "Popup");
}

}  // namespace
