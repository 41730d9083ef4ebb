// Screenshots decode, with a standard decoder, to exactly the pixels drawn; a write that fails
// says so and leaves no file behind, and an older file as it was.
#include "engine/backend/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/png_writer.h"
#include "engine/backend/sdl/font_files.h"
#include "engine/backend/sdl/sdl_glyph_source.h"
#include "engine/frame/scene_capture.h"
#include "engine/render/glyph_text_layout.h"
#include "engine/render/rasteriser.h"
#include "engine/core/file_io.h"
#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vector3;

// 0xRRGGBB of each pixel of a decoded PNG or of a surface, row by row.
std::vector<uint32_t> Rgb(SDL_Surface* surface) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  std::vector<uint32_t> out;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) out.push_back(row[x] & 0xFFFFFFu);
  }
  SDL_FreeSurface(argb);
  return out;
}

// The PNG at `path` decoded, or empty when it does not decode; `w` and `h` get its size.
std::vector<uint32_t> Decoded(const std::string& path, int* w = nullptr, int* h = nullptr) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return {};
  if (w != nullptr) *w = loaded->w;
  if (h != nullptr) *h = loaded->h;
  std::vector<uint32_t> rgb = Rgb(loaded);
  SDL_FreeSurface(loaded);
  return rgb;
}

// Names in `folder`, to see that a failed write left nothing there.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
  return names;
}

uint32_t Noise(int x, int y) {
  uint32_t v = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
  v ^= v >> 13;
  return (v * 2246822519u) & 0xFFFFFF;
}

class PngWriterTest : public testing_support::EngineTest {};

TEST_F(PngWriterTest, DecodesToThePixelsThatWentIn) {
  using Paint = std::function<uint32_t(int x, int y)>;  // 0xRRGGBB
  struct Case {
    const char* what;
    int w, h;
    int padding;  // bytes past each row
    Paint paint;
  };
  const Case cases[] = {
      {"one pixel", 1, 1, 0, [](int, int) { return 0x123456u; }},
      {"one flat colour", 700, 5, 0, [](int, int) { return 0xFF3B7Au; }},
      {"a vertical gradient", 540, 96, 0, [](int, int y) { return static_cast<uint32_t>(0x102060 + y * 0x010101); }},
      {"noise: every row unlike the one above", 257, 31, 0, Noise},
      {"rows longer than their pixels", 33, 17, 12, [](int x, int y) { return x < 16 ? 0xFF0000u : Noise(x, y); }},
      {"a screen", 540, 960, 0,
       [](int x, int y) { return (x / 40 + y / 30) % 2 == 0 ? Noise(x, y / 3) : static_cast<uint32_t>(0x203040 + y); }},
  };
  for (const Case& c : cases) {
    const int pitch = c.w * 4 + c.padding;
    std::vector<uint8_t> rgba(static_cast<size_t>(pitch) * static_cast<size_t>(c.h), 0xEE);
    std::vector<uint32_t> expected;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        const uint32_t rgb = c.paint(x, y);
        uint8_t* p = &rgba[static_cast<size_t>(y) * static_cast<size_t>(pitch) + 4 * static_cast<size_t>(x)];
        p[0] = static_cast<uint8_t>(rgb >> 16);
        p[1] = static_cast<uint8_t>(rgb >> 8);
        p[2] = static_cast<uint8_t>(rgb);
        p[3] = static_cast<uint8_t>(x * 7 + y);  // alpha must not leak into the colours
        expected.push_back(rgb);
      }
    }
    const std::string path = (dataDir_ / "case.png").string();
    std::string error;
    ASSERT_TRUE(engine::WritePng(path, {rgba.data(), c.w, c.h, pitch}, &error)) << c.what << ": " << error;
    int w = 0, h = 0;
    const std::vector<uint32_t> decoded = Decoded(path, &w, &h);
    ASSERT_FALSE(decoded.empty()) << c.what << ": " << IMG_GetError();
    EXPECT_EQ(w, c.w) << c.what;
    EXPECT_EQ(h, c.h) << c.what;
    EXPECT_TRUE(decoded == expected) << c.what;
  }
  const uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_TRUE(engine::EncodePng({pixel, 0, 1, 4}).empty());
  EXPECT_TRUE(engine::EncodePng({pixel, 1, 1, 3}).empty()) << "a row shorter than its pixels";
}

TEST_F(PngWriterTest, AFailedWriteIsToldAndLeavesNoFileBehind) {
  const uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
  const engine::RgbaPixels image{pixels, 2, 2, 8};
  std::string error;

  // A folder where the file should go, and a file where its folder should be.
  fs::create_directories(dataDir_ / "taken.png");
  EXPECT_FALSE(engine::WritePng((dataDir_ / "taken.png").string(), image, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dataDir_ / "taken.png"));
  ASSERT_TRUE(engine::WriteFileAtomically((dataDir_ / "plain").string(), "not a folder"));
  error.clear();
  EXPECT_FALSE(engine::WritePng((dataDir_ / "plain" / "shot.png").string(), image, &error));
  EXPECT_FALSE(error.empty());

  // A full disk, as a limit on file sizes: the write stops part way.
  const std::string path = (dataDir_ / "old.png").string();
  ASSERT_TRUE(engine::WritePng(path, image, &error)) << error;
  const std::string old = engine::ReadFile(path).value_or("");
  std::vector<uint8_t> big(300 * 300 * 4);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(Noise(static_cast<int>(i), 1));
  rlimit was{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  void (*wasSignal)(int) = signal(SIGXFSZ, SIG_IGN);
  rlimit small = was;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  error.clear();
  const bool written = engine::WritePng(path, {big.data(), 300, 300, 1200}, &error);
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, wasSignal);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(engine::ReadFile(path).value_or(""), old) << "the older screenshot stays whole";

  std::vector<std::string> left = Listing(dataDir_);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"old.png", "plain", "taken.png"})) << "no temporary file is left";
  EXPECT_TRUE(Listing(dataDir_ / "taken.png").empty());
}

// A box before a camera, and an interface with a label and an image of generated pixels.
class ScreenshotTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(90, 120);
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetTaggedMain(true);
    camera->SetBackgroundColor({0.1f, 0.1f, 0.4f, 1.0f});
    auto material = std::make_shared<engine::Material>("Box");
    material->SetColor({1.0f, 0.2f, 0.1f, 1.0f});
    box_ = engine::SceneObject::Create("Box");
    box_->AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, Vector3(1.0f), material);
    box_->transform().SetPosition({0.0f, 0.0f, 5.0f});

    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* text = engine::SceneObject::Create("Label", &canvas->transform());
    auto* rect = text->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->sizeDelta = {500.0f, 200.0f};
    rect->SetAnchoredPosition({0.0f, -150.0f});
    auto* label = text->AddComponent<engine::TextLabel>();
    label->SetText("42");
    label->fontSize = 150.0f;
    label->SetColor(Color::White());
    engine::SceneObject* picture = engine::SceneObject::Create("Picture", &canvas->transform());
    auto* pictureRect = picture->AddComponent<engine::RectTransform>();
    pictureRect->anchorMin = pictureRect->anchorMax = {0.5f, 0.0f};
    pictureRect->sizeDelta = {300.0f, 150.0f};
    pictureRect->SetAnchoredPosition({0.0f, 120.0f});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = 8;
    sprite->height = 4;
    // Made on first use, as a bundle's pictures are.
    sprite->rgba.SetGenerator(32, [](std::vector<uint32_t>& out) {
      for (uint32_t i = 0; i < 32; ++i) out.push_back(0x20C04000u | (i * 8u));
    });
    picture->AddComponent<engine::Image>()->SetSprite(sprite);
  }
  void TearDown() override {
    engine::Screen::SetSize(540, 960);
    EngineTest::TearDown();
  }
  std::string Path(const std::string& name) const { return (dataDir_ / name).string(); }

  // The scene drawn by our rasteriser, as the window draws it without a GPU.
  static std::vector<uint32_t> DrawnHere() {
    engine::SdlGlyphSource glyphs(engine::Fonts().regular, engine::Fonts().bold);
    engine::GlyphTextLayout text(glyphs);
    engine::SceneCapture capture(&text);
    engine::DrawList list;
    capture.Capture(list, 90, 120);
    engine::Rasteriser rasteriser;
    engine::PixelBuffer pixels;
    rasteriser.Draw(list, capture.textures(), pixels);
    std::vector<uint32_t> rgb;
    for (int y = 0; y < pixels.height(); ++y) {
      for (int x = 0; x < pixels.width(); ++x) {
        const uint8_t* p = pixels.data() + y * pixels.stride() + x * 4;
        rgb.push_back((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
      }
    }
    return rgb;
  }

  engine::SceneObject* box_ = nullptr;
};

TEST_F(ScreenshotTest, EachShotIsTheSceneAsItIsWhenTaken) {
  const std::vector<uint32_t> withBox = DrawnHere();
  std::string error;
  {
    engine::Screenshot screenshot(90, 120);
    ASSERT_TRUE(screenshot.Take(Path("box.png"), &error)) << error;
    box_->transform().SetPosition({0.0f, 0.0f, 5000.0f});
    EXPECT_FALSE(screenshot.Take(Path("box.png/inside.png"), &error)) << "a file where its folder should be";
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(screenshot.Take("", &error));
    ASSERT_TRUE(screenshot.Take(Path("gone.png"), &error)) << "a failure stops no later shot: " << error;
  }
  EXPECT_TRUE(Decoded(Path("box.png")) == withBox) << "pixel for pixel the frame the window would show";
  const std::vector<uint32_t> gone = Decoded(Path("gone.png"));
  EXPECT_TRUE(gone == DrawnHere());
  EXPECT_FALSE(gone == withBox);

  // A screenshot that keeps its renderer, fonts and textures between shots writes what a fresh
  // one does.
  ASSERT_TRUE(engine::TakeScreenshot(Path("alone.png"), 90, 120, &error)) << error;
  EXPECT_EQ(engine::ReadFile(Path("alone.png")), engine::ReadFile(Path("gone.png")));
  EXPECT_FALSE(engine::TakeScreenshot(Path("none.png"), 0, 120, &error));
  EXPECT_FALSE(fs::exists(Path("none.png")));
}

// Each glyph source opens its own fonts: one made after another went draws the same labels.
TEST_F(ScreenshotTest, LabelsDrawTheSameWhicheverRendererCameFirst) {
  const std::vector<uint32_t> first = DrawnHere();
  auto keeper = std::make_unique<engine::Screenshot>(90, 120);
  std::string error;
  ASSERT_TRUE(keeper->Take(Path("kept.png"), &error)) << error;
  EXPECT_TRUE(DrawnHere() == first) << "beside a renderer that holds its fonts";
  keeper.reset();
  EXPECT_TRUE(DrawnHere() == first) << "after the last one let go of SDL_ttf";
  EXPECT_TRUE(Decoded(Path("kept.png")) == first);
  int light = 0;
  for (uint32_t pixel : first) {
    light += ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200 && (pixel & 0xFF) > 200 ? 1 : 0;
  }
  EXPECT_GT(light, 20) << "the label is drawn";
}

}  // namespace
