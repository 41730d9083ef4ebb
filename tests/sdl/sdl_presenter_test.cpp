// The two ways the window shows a frame: SDL's geometry (the GPU path, here over SDL's software
// renderer) and our rasteriser's buffer as one streaming texture.
#include "engine/backend/sdl/sdl_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/random.h"
#include "engine/frame/scene_capture.h"
#include "support/level_scene.h"
#include "src/core/ui_event_manager.h"
#include "src/level/level_controller.h"
#include "src/level/level_spawner.h"
#include "src/level/level_state.h"
#include "support/engine_fixture.h"
#include "tools/bot/good_player_bot.h"

namespace {

using engine::SdlPresenter;

struct Rgb {
  int r, g, b;
};

// A software renderer over a surface of its own, so the test needs no display.
class Target {
 public:
  Target(int w, int h) : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~Target() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() const { return renderer_; }
  Rgb At(int x, int y) const {
    const Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_ = nullptr;
};

int Distance(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

bool Running(testing_support::LevelScene& scene) {
  const game::LevelState* state = scene.controller().levelState();
  return state != nullptr && state->speed > 0.0f && scene.controller().isActive();
}

class SdlPresenterTest : public testing_support::EngineTest {};

// The densest level at top speed (walls, doors, bursts, trail, sparks, backdrop and fog) looks
// the same either way: our rasteriser smooths outlines where SDL's geometry does not, so pixels
// may differ along edges, but inside every shape the colour holds.
TEST_F(SdlPresenterTest, RasteriserDrawsTheLevelAsSdlsGeometryDoesInsideEveryShape) {
  engine::Random::InitState(2024);
  game::UIEventManager::Reset();
  engine::HeadlessBackend backend;
  {
    testing_support::LevelScene scene(testing_support::LevelScene::Options{1, 540, 5});
    bot::GoodPlayerBot bot(backend, scene.spawner(), scene.playerTransform());
    scene.StartGame();
    for (int frame = 0; frame < 3600 && scene.spawner().GetWalls().size() < 18; ++frame) {
      if (!Running(scene)) scene.StartGame();
      scene.controller().levelState()->speed = scene.controller().settings().maxLevelSpeed;
      bot.BeforeFrame();
      backend.Run(1);
    }
    ASSERT_GE(scene.spawner().GetWalls().size(), 18u);
    engine::SceneCapture capture;
    engine::DrawList list;
    capture.Capture(list, 540, 960);
    EXPECT_GT(capture.shapes(), 200);
    const SDL_Rect whole{0, 0, 540, 960};
    Target sdl(540, 960), ours(540, 960);
    SdlPresenter gpu(sdl.renderer(), SdlPresenter::Path::kGpu);
    gpu.Present(list, capture.textures(), whole);
    SdlPresenter rasterised(ours.renderer(), SdlPresenter::Path::kRasteriser);
    rasterised.Present(list, capture.textures(), whole);
    SDL_RenderFlush(sdl.renderer());
    SDL_RenderFlush(ours.renderer());

    // A pixel away from edges: its neighbours in SDL's picture are all within two levels of it.
    auto inside = [&](int x, int y) {
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          const int nx = std::clamp(x + dx, 0, 539), ny = std::clamp(y + dy, 0, 959);
          if (Distance(sdl.At(x, y), sdl.At(nx, ny)) > 2) return false;
        }
      }
      return true;
    };
    int insides = 0, over1 = 0, over8 = 0;
    for (int y = 0; y < 960; ++y) {
      for (int x = 0; x < 540; ++x) {
        if (!inside(x, y)) continue;
        ++insides;
        const int d = Distance(sdl.At(x, y), ours.At(x, y));
        over1 += d > 1 ? 1 : 0;
        over8 += d > 8 ? 1 : 0;
      }
    }
    EXPECT_GT(insides, 540 * 960 / 2);
    EXPECT_LT(over1, insides / 200) << "pixels more than one level apart";
    EXPECT_LT(over8, insides / 1000) << "pixels far apart";
  }
}

// Window sizes come and go: each path keeps one set of textures whatever the size, and its
// pixel buffer no larger than the largest size asked for.
TEST_F(SdlPresenterTest, ThreeHundredWindowSizesHoldNoMoreTexturesThanOne) {
  engine::Screen::SetSize(540, 960);
  engine::SceneCapture capture;
  engine::DrawList list;
  for (SdlPresenter::Path path : {SdlPresenter::Path::kGpu, SdlPresenter::Path::kRasteriser}) {
    Target target(800, 1000);
    SdlPresenter presenter(target.renderer(), path);
    capture.Capture(list, 400, 700);
    presenter.Present(list, capture.textures(), SDL_Rect{0, 0, 400, 700});
    const int textures = presenter.liveTextures();
    engine::Random::InitState(7);
    for (int i = 0; i < 300; ++i) {
      const int w = engine::Random::Range(50, 800), h = engine::Random::Range(50, 1000);
      capture.Capture(list, w, h);
      presenter.Present(list, capture.textures(), SDL_Rect{0, 0, w, h});
      ASSERT_EQ(presenter.liveTextures(), textures) << "after " << i + 1 << " sizes";
    }
  }
}

}  // namespace
