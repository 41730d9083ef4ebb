#include "engine/backend/sdl/sdl_window_backend.h"

#include <algorithm>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/backend/sdl/game_controller_vibration.h"
#include "engine/backend/sdl/scene_renderer.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/sdl_audio_output.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"
#include "engine/services/house_ad_service.h"
#include "engine/services/vibration_service.h"

namespace engine {
namespace {

constexpr int kDefaultFrameRate = 60;

}  // namespace

SdlWindowBackend::SdlWindowBackend(const WindowOptions& options) {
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
  if (!options.software) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (renderer_ != nullptr) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
      accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
      vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
  } else {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
      error_ = std::string("cannot make a renderer: ") + SDL_GetError();
      return;
    }
  }
  if (accelerated_) scene_ = std::make_unique<SceneRenderer>(renderer_);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  Log::Info(std::string("Window renderer: ") + (info.name != nullptr ? info.name : "?") +
            (accelerated_ ? "" : " (frames drawn by our own rasteriser)") + (vsync_ ? ", vsync" : ""));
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
  scene_.reset();
  FreeSoftwareCanvas();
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
        vibration_->Refresh();
        break;
      default:
        if (!CardTakes(event)) input_.Handle(event);
        break;
    }
  }
  if (quit_ || Application::quitRequested()) return false;
  if (inBackground()) {
    SDL_WaitEventTimeout(nullptr, 100);
    return true;
  }

  const auto now = std::chrono::steady_clock::now();
  float dt = std::chrono::duration<float>(now - lastStep_).count();
  // Back from the background the game goes on from where it was, not a long frame later.
  if (resumed_) dt = 1.0f / static_cast<float>(kDefaultFrameRate);
  resumed_ = false;
  lastStep_ = now;
  input_.Advance(dt);
  Loop::Step(dt);
  ++stepped_;
  return !quit_ && !Application::quitRequested();
}

void SdlWindowBackend::FreeSoftwareCanvas() {
  canvasScene_.reset();
  if (canvasTexture_ != nullptr) SDL_DestroyTexture(canvasTexture_);
  if (canvasRenderer_ != nullptr) SDL_DestroyRenderer(canvasRenderer_);
  if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
  canvasTexture_ = nullptr;
  canvasRenderer_ = nullptr;
  canvas_ = nullptr;
}

void SdlWindowBackend::DrawSoftwareCanvas() {
  const SDL_Rect& r = letterbox_.viewport;
  if (canvas_ == nullptr || canvas_->w != r.w || canvas_->h != r.h) {
    FreeSoftwareCanvas();
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas_ == nullptr) return;
    canvasRenderer_ = SDL_CreateSoftwareRenderer(canvas_);
    canvasTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, r.w, r.h);
    if (canvasRenderer_ == nullptr || canvasTexture_ == nullptr) {
      FreeSoftwareCanvas();
      return;
    }
    canvasScene_ = std::make_unique<SceneRenderer>(canvasRenderer_, canvas_);
  }
  canvasScene_->Draw();
  if (ads_ != nullptr) canvasScene_->DrawAdCard(ads_->card());
  SDL_RenderFlush(canvasRenderer_);
  SDL_UpdateTexture(canvasTexture_, nullptr, canvas_->pixels, canvas_->pitch);
  SDL_RenderCopy(renderer_, canvasTexture_, nullptr, &r);
}

void SdlWindowBackend::TakeScreenshot() {
  const std::string path = std::move(screenshotPath_);
  screenshotPath_.clear();
  if (WriteScreenshot(renderer_, &letterbox_.viewport, path, &screenshotError_)) {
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
      if (input_.PressPosition(event, at) && SceneRenderer::AdCloseButton().Contains(at)) ads_->CloseCard();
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
  if (scene_ != nullptr) {
    scene_->Draw(&letterbox_.viewport);
    if (ads_ != nullptr) scene_->DrawAdCard(ads_->card(), &letterbox_.viewport);
  } else {
    DrawSoftwareCanvas();
  }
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
