// Layout, slider and text field: the parts of the widgets that hold state of their own.
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/column_layout.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "support/engine_fixture.h"

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

using WidgetsTest = testing_support::EngineTest;

TEST_F(WidgetsTest, ColumnLayoutPlacesActiveChildrenInTwoColumnsTopDown) {
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<RectTransform>();
  SceneObject* list = SceneObject::Create("List", &canvas->transform());
  auto* listRect = list->AddComponent<RectTransform>();
  listRect->anchorMin = listRect->anchorMax = {0.0f, 1.0f};
  listRect->pivot = {0.0f, 1.0f};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 6; ++i) {
    cells.push_back(SceneObject::Create("Cell", &list->transform())->AddComponent<RectTransform>());
  }
  cells[2]->gameObject().SetActive(false);  // skipped: the others close up
  auto* layout = list->AddComponent<engine::ColumnLayout>();
  layout->cellSize = {100, 50};
  layout->spacing = {10, 20};
  layout->padding = {5, 0, 7, 3};
  layout->fitHeight = true;
  layout->Rebuild();

  const Vector2 expected[] = {{55, -32}, {165, -32}, {0, 0}, {55, -102}, {165, -102}, {55, -172}};
  for (int i = 0; i < 6; ++i) {
    if (i == 2) continue;
    EXPECT_FLOAT_EQ(cells[i]->anchoredPosition().x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(cells[i]->anchoredPosition().y, expected[i].y) << i;
    EXPECT_EQ(cells[i]->sizeDelta, Vector2(100, 50));
  }
  // Three rows: 7 + 3 × 50 + 2 × 20 + 3.
  EXPECT_FLOAT_EQ(listRect->sizeDelta.y, 200.0f);
  // On screen (half a pixel per unit) the first cell's top-left corner is the padding corner.
  engine::Rect first = cells[0]->screenRect();
  EXPECT_FLOAT_EQ(first.x, 2.5f);
  EXPECT_FLOAT_EQ(first.yMax(), 960.0f - 3.5f);
}

TEST_F(WidgetsTest, SliderClampsNotifiesOnChangeAndDrivesItsFill) {
  SceneObject* obj = SceneObject::Create("Slider");
  obj->AddComponent<RectTransform>();
  auto* fill = SceneObject::Create("Fill", &obj->transform())->AddComponent<RectTransform>();
  auto* slider = obj->AddComponent<engine::Slider>();
  slider->fillRect = fill;
  std::vector<float> heard;
  slider->onValueChanged.Subscribe([&heard](float v) { heard.push_back(v); });

  slider->SetValue(0.25f);
  slider->SetValue(0.25f);  // no change, no notice
  slider->SetValue(3.0f);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
  slider->SetRange(0.0f, 10.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.05f);
}

TEST_F(WidgetsTest, TextInputFiltersLimitsAndEndsEditWhenSelectionMoves) {
  SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  SceneObject* obj = SceneObject::Create("Input");
  auto* input = obj->AddComponent<engine::TextInput>();
  input->contentType = engine::TextInput::ContentType::IntegerNumber;
  input->characterLimit = 3;
  std::vector<std::string> ended;
  input->onEndEdit.Subscribe([&ended](const std::string& t) { ended.push_back(t); });

  input->Append("1");  // not focused: ignored
  EXPECT_EQ(input->text(), "");
  input->ActivateInputField();
  EXPECT_EQ(engine::TextInput::focused(), input);
  input->Append("4x2-79");
  EXPECT_EQ(input->text(), "427");
  input->Backspace();
  EXPECT_EQ(input->text(), "42");
  Step();
  EXPECT_TRUE(input->isFocused());
  engine::EventSystem::current()->SetSelectedGameObject(nullptr);
  Step();
  EXPECT_FALSE(input->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"42"}));

  // Code points, not bytes, count towards the limit; backspace removes a whole one.
  input->contentType = engine::TextInput::ContentType::Standard;
  input->SetText("\xD0\x96\xD0\x96\xD0\x96\xD0\x96");  // four Cyrillic letters
  EXPECT_EQ(input->text(), "\xD0\x96\xD0\x96\xD0\x96");
  input->ActivateInputField();
  input->Backspace();
  EXPECT_EQ(input->text(), "\xD0\x96\xD0\x96");

  // Broken UTF-8 neither reaches the label nor counts towards the limit.
  const struct {
    const char* in;
    const char* kept;
  } broken[] = {
      {"a\x80\x80" "bc", "abc"},           // stray continuation bytes
      {"\xD0" "ab", "ab"},                  // a lead byte without its continuation
      {"ab\xE2\x82", "ab"},                // cut off at the end
      {"\xFF\xC0\xAF" "a\xD0\x96", "a\xD0\x96"},  // bytes that never start a character
  };
  for (const auto& c : broken) {
    input->SetText(c.in);
    EXPECT_EQ(input->text(), c.kept) << c.in;
  }
}

}  // namespace
