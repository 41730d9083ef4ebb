#include "engine/backend/sdl/scene_renderer.h"

#include <SDL.h>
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
#include "engine/render/render_settings.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::Vector3;

// Each colour uses one channel alone, so a pixel's red, green or blue tells directly whether box,
// fog or background is seen there. A colour mixing channels would break the exact zero checks.
constexpr Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kFog{0.0f, 1.0f, 0.0f, 1.0f};

struct Pixel {
  Uint8 r, g, b;
};

// Reads one pixel, counting from the top left. The surface must have 32 bits per pixel and x, y
// must lie inside it, as neither is checked; loaded pictures are therefore converted before they
// come here.
Pixel PixelAt(SDL_Surface* surface, int x, int y) {
  SDL_LockSurface(surface);
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  SDL_UnlockSurface(surface);
  Pixel p{};
  SDL_GetRGB(value, surface->format, &p.r, &p.g, &p.b);
  return p;
}

// A camera at the origin looking along +Z over a blue background, and one red unit box.
class SceneRendererTest : public testing_support::EngineTest {
 protected:
  // Screen and surface have the same 60 x 80 size, which puts the middle of the view at pixel (30,
  // 40), where most probes look.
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
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 60, 80, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  // The renderer draws into surface_, so it is destroyed first. The screen size is shared beyond
  // this fixture and is set to 540 x 960 again for whatever test follows.
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    engine::Screen::SetSize(540, 960);
    EngineTest::TearDown();
  }
  // A new SceneRenderer is made for each call, so a test that renders repeatedly carries nothing
  // over in that object.
  void Render() {
    engine::SceneRenderer scene(renderer_);
    scene.Draw();
  }

  engine::SceneObject* box_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SceneRendererTest, BoxShowsByDistanceCullingAndFog) {
  enum class Expect { Box, Background, Fog };
  struct Case {
    const char* what;
    Vector3 position, size;
    bool fog;
    int probeX;  // on the middle row
    Expect expect;
    bool fillsView = false;  // the corner shows the box, not the background
  };
  // Positions are box centres. The box beside the camera spans x from 0.5 to 3.5 and z from -5 to
  // 5, so column 50 meets it and column 5 does not. The foggy box has its front at z = 19.5, past
  // the fog's end at 10. The huge one has its front at 501 - 500 = 1 and reaches five million
  // units to each side.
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
    // Fog is set for each case, also when off, because the setting outlasts the loop step and
    // would otherwise reach the next case.
    engine::RenderSettings::SetFog(c.fog);
    engine::RenderSettings::SetFogColor(kFog);
    engine::RenderSettings::SetFogStartDistance(1.0f);
    engine::RenderSettings::SetFogEndDistance(10.0f);
    Render();
    // The corner catches what the middle probe cannot: a box drawn too large, or fog tinting the
    // empty background, which must stay pure blue even in the foggy case.
    const Pixel corner = PixelAt(surface_, 0, 0);
    EXPECT_EQ(corner.r > 120, c.fillsView);
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(corner.b, c.fillsView ? 0 : 255);
    const Pixel probe = PixelAt(surface_, c.probeX, 40);
    switch (c.expect) {
      case Expect::Box:  // red, a little shaded
        // Shading may darken the red, so its exact value is left open, but the box colour has no
        // green or blue to show.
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

TEST_F(SceneRendererTest, LineRunningPastTheCameraIsCutAtTheNearPlane) {
  // With the box hidden, red pixels can come from the line alone.
  box_->SetActive(false);
  auto* line = engine::SceneObject::Create("Trail")->AddComponent<engine::LineRenderer>();
  line->SetStartColor(kRed);
  line->SetEndColor(kRed);
  line->SetWidth(0.05f);
  // One segment from ahead of the camera to behind it, below the view's centre line.
  const Vector3 points[] = {{0.0f, -0.2f, 2.0f}, {0.0f, -0.2f, -2.0f}};
  // The line lies 0.2 below the camera, so its height over depth goes from -0.1 at z = 2 to -1 at
  // z = 0.2, running down the view as it nears. Projected without a cut, the end at z = -2 would
  // give +0.1 and land above the centre.
  line->SetPositions(points);
  Render();
  int red = 0;
  // Rows count downwards, so 40 to 79 are the lower half, sampled in the middle column.
  for (int y = 40; y < 80; ++y) red += PixelAt(surface_, 30, y).r > 120 ? 1 : 0;
  EXPECT_GT(red, 10);
  EXPECT_GT(PixelAt(surface_, 30, 79).r, 120) << "the cut end reaches the bottom edge";
}

TEST_F(SceneRendererTest, UncolouredMaterialFallsBackToAVisibleColour) {
  box_->transform().SetPosition({0.0f, 0.0f, 5.0f});
  // The new material never gets a colour. The background has no red or green, so those two
  // channels show that the box is visible.
  box_->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Blank"));
  Render();
  const Pixel centre = PixelAt(surface_, 30, 40);
  EXPECT_GT(centre.r, 100);
  EXPECT_GT(centre.g, 100);
  EXPECT_GT(centre.b, 100);
}

}  // namespace
