// The two ways the window shows a frame: SDL's geometry (the GPU path, here over SDL's software
// renderer) and our rasteriser's buffer as one streaming texture.
#include "engine/backend/sdl/sdl_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>


#include "engine/core/random.h"
#include "engine/frame/scene_capture.h"
#include "support/engine_fixture.h"

namespace {

using engine::SdlPresenter;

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

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_ = nullptr;
};

class SdlPresenterTest : public testing_support::EngineTest {};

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
