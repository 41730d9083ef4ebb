#include "engine/frame/scene_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rasteriser.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_layout.h"
#include "engine/services/house_ad_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::Vector3;

constexpr Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kFog{0.0f, 1.0f, 0.0f, 1.0f};

struct Rgb {
  int r, g, b;
};

// Lays every text out as one solid quad where its glyphs would be, and keeps what it was asked.
class BoxTextLayout : public engine::TextLayout {
 public:
  bool ready() const override { return true; }
  void Append(const engine::TextRequest& request, engine::TextureId atlasTexture, engine::DrawList& into) override {
    requests.push_back({std::string(request.text), request});
    // Half the size wide per byte, the size high, placed in the box as asked.
    const auto& b = request.box;
    const float w = static_cast<float>(request.text.size() * request.pixels) * 0.5f;
    const float h = static_cast<float>(request.pixels);
    const float x0 = static_cast<float>(b.x) + (static_cast<float>(b.width) - w) * 0.5f * static_cast<float>(request.column);
    const float y0 = static_cast<float>(b.y) + (static_cast<float>(b.height) - h) * 0.5f * static_cast<float>(request.row);
    const uint32_t base = into.NextVertex();
    into.vertices.push_back({x0, y0, 0.0f, 0.0f, request.color});
    into.vertices.push_back({x0 + w, y0, 1.0f, 0.0f, request.color});
    into.vertices.push_back({x0 + w, y0 + h, 1.0f, 1.0f, request.color});
    into.vertices.push_back({x0, y0 + h, 0.0f, 1.0f, request.color});
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    into.AddTriangles(request.blend, atlasTexture, request.clip, quad, 6);
  }
  Atlas atlas() const override { return {&white_, 1, 1, 7}; }

  struct Asked {
    std::string text;
    engine::TextRequest request;
  };
  std::vector<Asked> requests;

 private:
  uint32_t white_ = 0xFFFFFFFFu;
};

// A camera at the origin looking along +Z over a blue background, and one red unit box, drawn
// at 60 × 80 through the capture and our rasteriser.
class SceneCaptureTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(60, 80);
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetTaggedMain(true);
    camera->SetBackgroundColor(kBackground);
    auto material = std::make_shared<engine::Material>("Box");
    material->SetColor(kRed);
    box_ = engine::SceneObject::Create("Box");
    box_->AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, Vector3(1.0f), material);
  }
  void TearDown() override {
    engine::Screen::SetSize(540, 960);
    EngineTest::TearDown();
  }
  void Render(int width = 60, int height = 80, const engine::HouseAdCard* card = nullptr) {
    capture_.Capture(list_, width, height, card);
    rasteriser_.Draw(list_, capture_.textures(), pixels_);
  }
  Rgb At(int x, int y) const {
    const uint8_t* p = pixels_.data() + y * pixels_.stride() + x * 4;
    return {p[0], p[1], p[2]};
  }

  engine::SceneObject* box_ = nullptr;
  BoxTextLayout text_;
  engine::SceneCapture capture_{&text_};
  engine::DrawList list_;
  engine::Rasteriser rasteriser_;
  engine::PixelBuffer pixels_;
};

TEST_F(SceneCaptureTest, BoxShowsByDistanceCullingAndFog) {
  enum class Expect { Box, Background, Fog };
  struct Case {
    const char* what;
    Vector3 position, size;
    bool fog;
    int probeX;  // on the middle row
    Expect expect;
    bool fillsView = false;  // the corner shows the box, not the background
  };
  const Case cases[] = {
      {"in front", {0, 0, 5}, {1, 1, 1}, false, 30, Expect::Box},
      {"behind the camera", {0, 0, -5}, {1, 1, 1}, false, 30, Expect::Background},
      // Its near side runs from behind the camera to far ahead: cut at the near plane, it fills
      // the right half of the view.
      {"beside the camera, right half", {2, 0, 0}, {3, 10, 10}, false, 50, Expect::Box},
      {"beside the camera, left half", {2, 0, 0}, {3, 10, 10}, false, 5, Expect::Background},
      {"deep in fog", {0, 0, 20}, {1, 1, 1}, true, 30, Expect::Fog},
      // Its front face projects far beyond any pixel range; it must still fill the view.
      {"huge, just ahead", {0, 0, 501}, {1.0e7f, 1.0e7f, 1000}, false, 30, Expect::Box, true},
  };
  auto* mesh = box_->GetComponent<engine::MeshRenderer>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box_->transform().SetPosition(c.position);
    mesh->SetSize(c.size);
    engine::RenderSettings::SetFog(c.fog);
    engine::RenderSettings::SetFogColor(kFog);
    engine::RenderSettings::SetFogStartDistance(1.0f);
    engine::RenderSettings::SetFogEndDistance(10.0f);
    Render();
    const Rgb corner = At(0, 0);
    EXPECT_EQ(corner.r > 120, c.fillsView);
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(corner.b, c.fillsView ? 0 : 255);
    const Rgb probe = At(c.probeX, 40);
    switch (c.expect) {
      case Expect::Box:  // red, a little shaded
        EXPECT_GT(probe.r, 120);
        EXPECT_EQ(probe.g, 0);
        EXPECT_EQ(probe.b, 0);
        break;
      case Expect::Background:
        EXPECT_EQ(probe.r, 0);
        EXPECT_EQ(probe.b, 255);
        break;
      case Expect::Fog:
        EXPECT_EQ(probe.r, 0);
        EXPECT_EQ(probe.g, 255);
        EXPECT_EQ(probe.b, 0);
        break;
    }
  }
}

// Seen from above, a box shows its top and front faces: their shared edge is inside the
// outline, so no background shows through it, while the outline itself is smoothed.
TEST_F(SceneCaptureTest, FacesOfABoxMeetWithoutASeamInsideASmoothedOutline) {
  box_->transform().SetPosition({0.2f, -1.3f, 4.0f});
  box_->GetComponent<engine::MeshRenderer>()->SetSize({2.0f, 1.0f, 1.0f});
  Render();
  int boxColumns = 0, graded = 0;
  // Columns well inside the box's sides: down each, background, box, background. Within the
  // box no pixel turns blue.
  for (int x = 20; x < 40; ++x) {
    int first = -1, last = -1;
    for (int y = 0; y < 80; ++y) {
      if (At(x, y).r > 0) {
        if (first < 0) first = y;
        last = y;
      }
    }
    if (first < 0) continue;
    ++boxColumns;
    for (int y = first + 1; y < last; ++y) ASSERT_EQ(At(x, y).b, 0) << "background inside the box at " << x << "," << y;
    graded += At(x, first).b > 0 && At(x, first).b < 255 ? 1 : 0;
  }
  EXPECT_EQ(boxColumns, 20);
  EXPECT_GT(graded, boxColumns / 2) << "the top rim is smoothed";
}

TEST_F(SceneCaptureTest, LineRunningPastTheCameraIsCutAtTheNearPlane) {
  box_->SetActive(false);
  auto* line = engine::SceneObject::Create("Trail")->AddComponent<engine::LineRenderer>();
  line->SetStartColor(kRed);
  line->SetEndColor(kRed);
  line->SetWidth(0.05f);
  // One segment from ahead of the camera to behind it, below the view's centre line.
  const Vector3 points[] = {{0.0f, -0.2f, 2.0f}, {0.0f, -0.2f, -2.0f}};
  line->SetPositions(points);
  Render();
  int red = 0;
  for (int y = 40; y < 80; ++y) red += At(30, y).r > 120 ? 1 : 0;
  EXPECT_GT(red, 10);
  EXPECT_GT(At(30, 79).r, 120) << "the cut end reaches the bottom edge";
}

TEST_F(SceneCaptureTest, UncolouredMaterialFallsBackToAVisibleColour) {
  box_->transform().SetPosition({0.0f, 0.0f, 5.0f});
  box_->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Blank"));
  Render();
  const Rgb centre = At(30, 40);
  EXPECT_GT(centre.r, 100);
  EXPECT_GT(centre.g, 100);
  EXPECT_GT(centre.b, 100);
}

// Interface labels reach the text layout in output pixels, with their size, style, alignment
// and wrapping; texts that show nothing are not asked for. A picture is drawn from the texture
// table, and let go once no frame shows it.
TEST_F(SceneCaptureTest, InterfaceLabelsAndPicturesReachTheTextLayoutAndTheTextureTable) {
  box_->SetActive(false);
  engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->referenceResolution = {60.0f, 80.0f};
  auto add = [&](const char* name, Vector3 at) {
    engine::SceneObject* o = engine::SceneObject::Create(name, &canvas->transform());
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.0f, 0.0f};
    rect->sizeDelta = {at.z, at.z};
    rect->SetAnchoredPosition({at.x, at.y});
    return o;
  };
  auto* shown = add("Shown", {10, 20, 30})->AddComponent<engine::TextLabel>();
  shown->SetText("Счёт 10");
  shown->fontSize = 12.0f;
  shown->fontStyle = engine::FontStyle::Bold;
  shown->alignment = engine::TextAlignment::LowerRight;
  shown->wrap = false;
  add("Empty", {0, 0, 10})->AddComponent<engine::TextLabel>();
  auto* clear = add("Clear", {0, 0, 10})->AddComponent<engine::TextLabel>();
  clear->SetText("gone");
  clear->SetColor(Color::Clear());
  auto* image = add("Picture", {40, 0, 10})->AddComponent<engine::Image>();
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->width = sprite->height = 1;
  sprite->rgba.resize(1);
  sprite->rgba[0] = 0x00FF00FFu;
  image->SetSprite(sprite);

  Render(120, 160);  // twice the screen
  ASSERT_EQ(text_.requests.size(), 1u);
  const engine::TextRequest& asked = text_.requests[0].request;
  EXPECT_EQ(text_.requests[0].text, "Счёт 10");
  EXPECT_EQ(asked.pixels, 24);
  EXPECT_TRUE(asked.bold);
  EXPECT_FALSE(asked.wrap);
  EXPECT_EQ(asked.column, engine::TextColumn::kRight);
  EXPECT_EQ(asked.row, engine::TextRow::kBottom);
  EXPECT_EQ(asked.box, (engine::ClipRect{20, 160 - 100, 60, 60}));
  EXPECT_EQ(At(50, 110).r, 255) << "the text layout's quad, over the glyph atlas";
  EXPECT_EQ(At(90, 150).g, 255) << "the picture";
  EXPECT_EQ(capture_.textures().spritesHeld(), 1u);

  image->gameObject().SetActive(false);
  Render(120, 160);
  Render(120, 160);
  EXPECT_EQ(capture_.textures().spritesHeld(), 0u) << "a picture no frame shows is let go";
}

// Our own ad's card covers the frame, says its status through the text layout, and shows its
// close button where the window takes the player's touch.
TEST_F(SceneCaptureTest, AdCardCoversTheFrameWithItsCountdownAndCloseButton) {
  engine::Screen::SetSize(540, 960);
  box_->transform().SetPosition({0.0f, 0.0f, 5.0f});
  engine::HouseAdCard card;
  card.visible = true;
  card.rewarded = true;
  card.title = "Test rewarded video";
  card.status = "Награда через 5 с";
  card.remainingSeconds = 4.2f;
  Render(540, 960, &card);
  std::vector<std::string> texts;
  for (const auto& asked : text_.requests) texts.push_back(asked.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Glowgate", "Test rewarded video", "Награда через 5 с", "X"}));
  const Rgb veil = At(270, 100);
  EXPECT_LT(veil.r, 40) << "the box and the background are veiled";
  EXPECT_LT(veil.b, 40);
  const engine::Rect close = engine::SceneCapture::AdCloseButton();
  const Rgb button = At(static_cast<int>(close.x + 2.0f), 960 - static_cast<int>(close.yMax() - 2.0f));
  EXPECT_EQ(button.r, 70);
  EXPECT_EQ(button.b, 120);

  text_.requests.clear();
  card.visible = false;
  Render(540, 960, &card);
  EXPECT_TRUE(text_.requests.empty());
  EXPECT_GT(At(270, 480).r, 120) << "the box, no longer veiled";
}

}  // namespace
