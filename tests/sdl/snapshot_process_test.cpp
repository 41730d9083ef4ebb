// Pictures drawn by a process of their own are the files this process would have drawn, and a
// picture process that goes away leaves every picture told, none waited for.
#include "engine/backend/sdl/snapshot_process.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/frame_bytes.h"
#include "engine/backend/sdl/png_snapshot.h"
#include "engine/backend/sdl/scene_renderer.h"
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

using engine::Color;
using engine::Vector3;

// An unreadable file and an empty one both give "", so a comparison of two results needs a check
// that one of them is not empty.
std::string Bytes(const std::string& path) { return engine::ReadFile(path).value_or(""); }

// A box before a camera, and an interface with a label and an image of generated pixels.
class SnapshotProcessTest : public testing_support::EngineTest {
 protected:
  // Label and image are included so that text and generated pixels, not just meshes, have to
  // survive the trip to another process. The view is 90 x 120, and the tests below pass that same
  // size to whatever draws it.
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
      // Makes 32 pixels, matching both the 8 x 4 size and the count given to SetGenerator. The low
      // byte grows by 8 each time and ends at 31 * 8 = 248, so it never reaches the bits above it.
      for (uint32_t i = 0; i < 32; ++i) out.push_back(0x20C04000u | (i * 8u));
    });
    picture->AddComponent<engine::Image>()->SetSprite(sprite);
  }
  // The screen size outlives the fixture, so it is put back before the base class cleans up.
  void TearDown() override {
    engine::Screen::SetSize(540, 960);
    EngineTest::TearDown();
  }
  std::string Path(const std::string& name) const { return (dataDir_ / name).string(); }

  engine::SceneObject* box_ = nullptr;
};

TEST_F(SnapshotProcessTest, PicturesFromTheirOwnProcessAreTheFilesDrawnHere) {
  std::string error;
  std::vector<engine::PngSnapshots::Written> written;
  {
    engine::SnapshotProcess snapshots(90, 120);
    // A value of zero or less means no separate process was started. The test is then skipped,
    // since the comparison would say nothing about a second process.
    if (snapshots.process() <= 0) GTEST_SKIP() << "threads run in this test process already";
    ASSERT_TRUE(snapshots.SaveLater(Path("there.png"), &error)) << error;
    // The scene is read when handed over, not when drawn.
    box_->transform().SetPosition({0.0f, 0.0f, 5000.0f});
    ASSERT_TRUE(snapshots.SaveLater(Path("missing/lost.png"), &error)) << error;
    // Close does not end the taking of pictures: the next one is still accepted and written.
    // Finish does end it, and a later SaveLater fails.
    snapshots.Close();
    ASSERT_TRUE(snapshots.SaveLater(Path("there-gone.png"), &error)) << error;
    EXPECT_FALSE(snapshots.SaveLater("", &error));
    written = snapshots.Finish();
    EXPECT_TRUE(snapshots.Finish().empty()) << "each picture is told once";
    EXPECT_FALSE(snapshots.SaveLater(Path("late.png"), &error)) << "the picture process is gone";
  }
  // The same scenes drawn here, by a renderer of this process.
  ASSERT_TRUE(engine::SavePng(Path("here-gone.png"), 90, 120, &error)) << error;
  // The box was still at z = 5000 for here-gone.png, so that file had to be drawn before this
  // move. Now the box returns to where it was for there.png.
  box_->transform().SetPosition({0.0f, 0.0f, 5.0f});
  ASSERT_TRUE(engine::SavePng(Path("here.png"), 90, 120, &error)) << error;

  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0].path, Path("there.png"));
  EXPECT_TRUE(written[0].ok) << written[0].error;
  EXPECT_EQ(written[1].path, Path("missing/lost.png"));
  EXPECT_FALSE(written[1].ok);
  EXPECT_NE(written[1].error.find("cannot write"), std::string::npos) << written[1].error;
  EXPECT_TRUE(written[2].ok) << written[2].error;
  // Whole files are compared, so the pixels and their packing must both agree. The last check,
  // that the two scenes give different files, proves that the box's position matters; without it,
  // pictures lacking the box would pass.
  const std::string here = Bytes(Path("here.png"));
  ASSERT_FALSE(here.empty());
  EXPECT_EQ(Bytes(Path("there.png")), here);
  EXPECT_EQ(Bytes(Path("there-gone.png")), Bytes(Path("here-gone.png")));
  EXPECT_NE(Bytes(Path("there-gone.png")), here);
}

TEST_F(SnapshotProcessTest, APictureProcessThatEndsLeavesEveryPictureToldAsFailed) {
  std::vector<engine::PngSnapshots::Written> written;
  std::string error;
  {
    engine::SnapshotProcess snapshots(90, 120);
    if (snapshots.process() <= 0) GTEST_SKIP() << "threads run in this test process already";
    ASSERT_TRUE(snapshots.SaveLater(Path("first.png"), &error)) << error;
    // SIGKILL cannot be caught, so the other process has no chance to finish or report. It may or
    // may not have written first.png by then, which is why the result of that picture is not
    // checked below.
    ASSERT_EQ(kill(snapshots.process(), SIGKILL), 0);
    // Handing over to a process that is gone is no error of the game's, and ends nothing.
    ASSERT_TRUE(snapshots.SaveLater(Path("second.png"), &error)) << error;
    // Must return although nobody answers any more, with one result for each picture handed over,
    // including the one given after the kill.
    written = snapshots.Finish();
  }
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1].path, Path("second.png"));
  EXPECT_FALSE(written[1].ok);
  EXPECT_EQ(written[1].error, "the picture process ended before writing it");
  EXPECT_FALSE(std::filesystem::exists(Path("second.png")));
}

// Renderers share their fonts: one that goes leaves them to the others, and the last closes them.
TEST_F(SnapshotProcessTest, LabelsDrawTheSameWhicheverRendererOpenedTheirFont) {
  // A surface with its software renderer. The surface is declared first because the renderer's
  // initialiser uses it, and the destructor goes the other way round. A copy would free both
  // twice, so targets are not to be copied.
  struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 90, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
    // Copies all 10800 pixels as one block, which relies on rows without padding: 90 pixels of 4
    // bytes make a pitch of 360.
    std::vector<uint32_t> Pixels() const {
      const auto* p = static_cast<const uint32_t*>(surface->pixels);
      return std::vector<uint32_t>(p, p + 90 * 120);
    }
  };
  // Declared before the scene renderers, so the targets are destroyed after them, also when an
  // assertion leaves the test early.
  Target first, second, third;
  auto opener = std::make_unique<engine::SceneRenderer>(first.renderer, first.surface);
  ASSERT_TRUE(opener->hasFont());
  opener->Draw();
  auto keeper = std::make_unique<engine::SceneRenderer>(second.renderer, second.surface);
  // The order is the point: keeper is made while opener lives but draws after it is gone, so a
  // font closed too early would show. Once keeper goes too, the third renderer has to start
  // without any earlier one alive.
  opener.reset();
  keeper->Draw();
  EXPECT_EQ(second.Pixels(), first.Pixels());
  keeper.reset();
  engine::SceneRenderer(third.renderer, third.surface).Draw();
  EXPECT_EQ(third.Pixels(), first.Pixels());
  // Equal pictures would also result if no label were drawn at all. Counting pixels with all three
  // channels above 200 rules that out, as neither the dark blue background nor the red box reaches
  // that in green.
  int light = 0;
  for (uint32_t pixel : first.Pixels()) {
    light += ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200 && (pixel & 0xFF) > 200 ? 1 : 0;
  }
  EXPECT_GT(light, 20) << "the label is drawn";
}

TEST_F(SnapshotProcessTest, ACapturedSceneComesBackWholeOrNotAtAll) {
  engine::SceneRenderer::Frame frame;
  // Capture needs no renderer or surface, just the scene and the size of the view.
  engine::SceneRenderer::Capture(frame, 90, 120);
  std::vector<unsigned char> bytes;
  engine::WriteFrameBytes(frame, bytes);
  engine::SceneRenderer::Frame back;
  ASSERT_TRUE(engine::ReadFrameBytes(bytes.data(), bytes.size(), back));
  EXPECT_EQ(back.shapes.size(), frame.shapes.size());
  EXPECT_EQ(back.geometry.indices, frame.geometry.indices);
  ASSERT_EQ(back.uiCount, frame.uiCount);
  // The label and the image must both be in the captured interface; a scene without them would
  // make the round trip prove little.
  ASSERT_GE(back.uiCount, 2u);
  // Cut anywhere, or with bytes to spare, the scene is refused rather than half read.
  std::vector<unsigned char> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(engine::ReadFrameBytes(longer.data(), longer.size(), back));
  // The cuts go from no bytes at all to a single missing one, so a reader that checks its length
  // just at the start would be caught.
  for (size_t cut : {size_t{0}, size_t{5}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
    EXPECT_FALSE(engine::ReadFrameBytes(bytes.data(), cut, back)) << "cut at " << cut;
  }
}

}  // namespace
