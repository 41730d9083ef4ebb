#include "engine/backend/sdl/sdl_window_backend.h"

#include <algorithm>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/audio_output.h"
#include "engine/backend/sdl/game_controller_vibration.h"
#include "engine/backend/sdl/gpu_driver.h"
#include "engine/backend/sdl/font_files.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/sdl_glyph_source.h"
#include "engine/backend/sdl/sdl_presenter.h"
#include "engine/backend/sdl/sdl_audio_output.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"
#include "engine/services/house_ad_service.h"
#include "engine/services/vibration_service.h"

namespace engine {
namespace {

// Serves three purposes: the pace when the game sets no target, the time step after a pause, and
// the lowest target at which vsync alone does the pacing.
constexpr int kDefaultFrameRate = 60;

}  // namespace

SdlWindowBackend::SdlWindowBackend(const WindowOptions& options) {
#if defined(__GLIBC__)
  // Frame-sized buffers, ours and the GPU driver's, are made anew for every window size. glibc
  // would raise its mapping threshold once the first is freed and keep the later ones in a heap
  // it seldom gives back, growing with every new size. A fixed threshold maps and unmaps each.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // Touches are read as fingers; SDL's mouse copies of them (and touch copies of the mouse)
  // would arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start the video system: ") + SDL_GetError();
    return;
  }
  videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (window_ == nullptr) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  // Why our own rasteriser draws the frames, when it does.
  std::string rasteriserWhy = options.drawing == WindowDrawing::kSoftware ? "asked for" : "";
  if (options.drawing == WindowDrawing::kAuto) {
    // A GPU renderer made only to learn that there is no GPU would leave its driver loaded.
    const char* video = SDL_GetCurrentVideoDriver();
    rasteriserWhy = NoGpuReason(options.gpuSigns ? *options.gpuSigns : ReadGpuSigns(), video != nullptr ? video : "");
  }
  if (rasteriserWhy.empty()) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (renderer_ != nullptr) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
      accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
      vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    gpuDriver_ = GpuDriverName(renderer_);
    // SDL calls a driver that draws on the processor accelerated; our rasteriser beats it.
    if (accelerated_ && options.drawing == WindowDrawing::kAuto && IsSoftwareGpu(gpuDriver_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      accelerated_ = vsync_ = false;
      rasteriserWhy = "the GPU driver draws on the processor";
    }
  }
  if (!accelerated_ && rasteriserWhy.empty()) rasteriserWhy = "SDL has no GPU renderer here";
  if (renderer_ == nullptr) {
    // The software renderer's frame goes to the window as it is (X11's shared memory), not
    // through an OpenGL texture: that would bring the software GPU driver back, with its
    // threads and memory, to copy one frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
      error_ = std::string("cannot make a renderer: ") + SDL_GetError();
      return;
    }
  }
  glyphs_ = std::make_unique<SdlGlyphSource>(Fonts().regular, Fonts().bold);
  text_ = std::make_unique<GlyphTextLayout>(*glyphs_);
  capture_ = std::make_unique<SceneCapture>(text_.get());
  presenter_ = std::make_unique<SdlPresenter>(renderer_, accelerated_ ? SdlPresenter::Path::kGpu
                                                                      : SdlPresenter::Path::kRasteriser);
  // Screenshots come seconds apart: a backdrop kept between them would only cost its memory.
  shotRasteriser_.SetBackdropCached(false);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  Log::Info(std::string("Window renderer: ") + (info.name != nullptr ? info.name : "?") +
            (accelerated_ ? "" : " (frames drawn by our own rasteriser: " + rasteriserWhy + ")") +
            (vsync_ ? ", vsync" : "") +
            (gpuDriver_.empty() ? "" : "; GPU driver: " + gpuDriver_));
  if (options.audio) {
    audio_ = std::make_unique<SdlAudioOutput>();
    if (audio_->open()) AudioOutput::Install(audio_.get());
  }
  vibration_ = std::make_unique<GameControllerVibration>();
  VibrationService::Install(vibration_.get());
  UpdateLetterbox();
  Loop::SetBackend(this);
  lastStep_ = nextFrame_ = std::chrono::steady_clock::now();
}

SdlWindowBackend::~SdlWindowBackend() {
  if (Loop::backend() == this) Loop::SetBackend(nullptr);
  if (audio_ != nullptr && &AudioOutput::Current() == audio_.get()) AudioOutput::Install(nullptr);
  audio_.reset();
  vibration_.reset();
  presenter_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last one out lets SDL free what it keeps for the whole process (its D-Bus link).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlWindowBackend::UpdateLetterbox() {
  int drawableW = 0, drawableH = 0, windowW = 0, windowH = 0;
  SDL_GetRendererOutputSize(renderer_, &drawableW, &drawableH);
  SDL_GetWindowSize(window_, &windowW, &windowH);
  letterbox_ = Letterbox::Fit(Screen::width(), Screen::height(), drawableW, drawableH);
  // Window sizes are in points and drawables in pixels: a 540-point window with a 1080-pixel
  // drawable gives 2.0. A zero width falls back to 1.0 instead of dividing by zero.
  const float pointsToPixels = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.0f;
  input_.SetLetterbox(letterbox_, drawableW, drawableH, pointsToPixels);
}

void SdlWindowBackend::EnterBackground() {
  if (audio_ != nullptr) audio_->PauseAll();
  // A finger or button held when the window went away is let go there.
  input_.ReleaseAll();
}

void SdlWindowBackend::LeaveBackground() {
  if (audio_ != nullptr) audio_->ResumeAll();
  resumed_ = true;
}

void SdlWindowBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  // Comparing the state before and after makes pause and resume fire once per change. Minimising
  // and then losing focus enters the background once, and restoring alone does not leave it until
  // focus returns as well.
  const bool wasBackground = inBackground();
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateLetterbox();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    default:
      break;
  }
  if (!wasBackground && inBackground()) EnterBackground();
  if (wasBackground && !inBackground()) LeaveBackground();
}

bool SdlWindowBackend::Frame() {
  if (!ok()) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // App-level pauses are passed on as minimise and restore events, so they go through the
        // same transition check as a desktop window.
        HandleWindowEvent(SDL_WindowEvent{SDL_WINDOWEVENT, 0, 0, SDL_WINDOWEVENT_MINIMIZED, 0, 0, 0, 0, 0});
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        HandleWindowEvent(SDL_WindowEvent{SDL_WINDOWEVENT, 0, 0, SDL_WINDOWEVENT_RESTORED, 0, 0, 0, 0, 0});
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        // vibration_ needs no null check: ok() held above, and a constructor that got as far as a
        // renderer also made it.
        vibration_->Refresh();
        break;
      default:
        if (!CardTakes(event)) input_.Handle(event);
        break;
    }
  }
  if (quit_ || Application::quitRequested()) return false;
  if (inBackground()) {
    // With a null event SDL waits but leaves the event queued, so the next Frame call handles it.
    // The 100 ms limit keeps the caller's loop turning without spinning.
    SDL_WaitEventTimeout(nullptr, 100);
    return true;
  }

  const auto now = std::chrono::steady_clock::now();
  // lastStep_ stands still in the background, so after ten seconds away this would measure about
  // 10; the resumed_ case below replaces it with 1/60.
  float dt = std::chrono::duration<float>(now - lastStep_).count();
  // Back from the background the game goes on from where it was, not a long frame later.
  if (resumed_) dt = 1.0f / static_cast<float>(kDefaultFrameRate);
  resumed_ = false;
  lastStep_ = now;
  input_.Advance(dt);
  Loop::Step(dt);
  ++stepped_;
  // Checked again because the step itself may have asked to quit.
  return !quit_ && !Application::quitRequested();
}

void SdlWindowBackend::TakeScreenshot() {
  const std::string path = std::move(screenshotPath_);
  screenshotPath_.clear();
  // The frame just shown, as our rasteriser draws it: on the GPU path it is drawn for the
  // screenshot alone.
  const PixelBuffer* pixels = &presenter_->pixels();
  if (presenter_->path() == SdlPresenter::Path::kGpu) {
    shotRasteriser_.Draw(list_, capture_->textures(), shotPixels_);
    pixels = &shotPixels_;
  }
  if (WriteScreenshot(*pixels, path, &screenshotError_)) {
    screenshotError_.clear();
    ++screenshotsTaken_;
  }
}

bool SdlWindowBackend::CardTakes(const SDL_Event& event) {
  if (ads_ == nullptr || !ads_->card().visible) return false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN: {
      Vector2 at;
      if (input_.PressPosition(event, at) && SceneCapture::AdCloseButton().Contains(at)) ads_->CloseCard();
      return true;
    }
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

void SdlWindowBackend::PollInput(InputState& state) { input_.TakeFrame(state); }

void SdlWindowBackend::Present() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  const SDL_Rect& viewport = letterbox_.viewport;
  capture_->Capture(list_, viewport.w, viewport.h, ads_ != nullptr ? &ads_->card() : nullptr);
  presenter_->Present(list_, capture_->textures(), viewport);
  if (!screenshotPath_.empty()) TakeScreenshot();
  SDL_RenderPresent(renderer_);

  // Pacing by hand where vsync does not hold the frame.
  const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : kDefaultFrameRate;
  const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
  const auto now = std::chrono::steady_clock::now();
  if (vsync_ && fps >= kDefaultFrameRate) {
    nextFrame_ = now;
    return;
  }
  nextFrame_ += period;
  if (nextFrame_ < now - period) nextFrame_ = now;  // far behind: do not race to catch up
  if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

}  // namespace engine
