#pragma once
// The game in a window: an SDL window with each frame captured into the engine's draw list and
// shown through SDL's accelerated renderer where there is a GPU, or drawn by our own rasteriser
// where there is none (or its driver draws on the processor); the canvas letterboxed inside
// the window, input from mouse, touch and game
// controllers, sound through SDL_mixer, rumble as vibration. Frames are paced to the target
// frame rate (60 unless the game sets another), by vsync where the renderer offers it. While
// the window is minimised or in the background the game is not stepped and its sound holds.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/gpu_signs.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/core/backend.h"
#include "engine/frame/scene_capture.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_text_layout.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/rasteriser.h"

namespace engine {

class GameControllerVibration;
class HouseAdService;
class SdlAudioOutput;
class SdlGlyphSource;
class SdlPresenter;

// How the window draws its frames.
enum class WindowDrawing {
  kAuto,      // on a GPU, unless there is none or its driver draws on the processor: then our
              // own rasteriser
  kGpu,       // on a GPU wherever there is one, a software driver's too
  kSoftware,  // our own rasteriser even where a GPU exists
};

struct WindowOptions {
  int width = 540, height = 960;  // window size in points
  bool fullscreen = false;
  WindowDrawing drawing = WindowDrawing::kAuto;
  bool audio = true;
  const char* title = "Glowgate";
  // What kAuto goes by before it asks a GPU driver; this machine's unless given.
  std::optional<GpuSigns> gpuSigns;
};

class SdlWindowBackend final : public Backend {
 public:
  explicit SdlWindowBackend(const WindowOptions& options);
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  // False when no window could be made; `error` says why.
  bool ok() const { return window_ != nullptr && renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  // Handles pending events, then steps one frame unless the window is in the background (it
  // waits a little instead). False once the window was closed or the game asked to quit.
  bool Frame();
  bool inBackground() const { return minimised_ || !focused_; }
  long steppedFrames() const { return stepped_; }

  void PollInput(InputState& state) override;
  void Present() override;

  // Our own ad service, whose cards this window shows and closes.
  void SetHouseAds(HouseAdService* ads) { ads_ = ads; }

  // Writes the next frame's canvas (without the bars) to a PNG once it is drawn.
  void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  // The outcome of the last screenshot taken: empty when it was written.
  const std::string& screenshotError() const { return screenshotError_; }
  int screenshotsTaken() const { return screenshotsTaken_; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  const Letterbox& letterbox() const { return letterbox_; }
  bool accelerated() const { return accelerated_; }
  const SdlPresenter& presenter() const { return *presenter_; }
  // The driver behind the GPU renderer asked for first, as it calls itself; empty when none was
  // asked for.
  const std::string& gpuDriver() const { return gpuDriver_; }

 private:
  void UpdateLetterbox();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  // While an ad card covers the game the pointer belongs to the card; true when it took `event`.
  bool CardTakes(const SDL_Event& event);
  void EnterBackground();
  void LeaveBackground();

  void TakeScreenshot();

  std::string error_;
  std::string screenshotPath_, screenshotError_;
  int screenshotsTaken_ = 0;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool accelerated_ = false;
  std::string gpuDriver_;
  bool vsync_ = false;
  // Each frame is captured into `list_` and shown by the presenter: on the GPU, or drawn by our
  // own rasteriser.
  std::unique_ptr<SdlGlyphSource> glyphs_;
  std::unique_ptr<GlyphTextLayout> text_;
  std::unique_ptr<SceneCapture> capture_;
  DrawList list_;
  std::unique_ptr<SdlPresenter> presenter_;
  // Screenshots on the GPU path: the same list drawn by our rasteriser.
  Rasteriser shotRasteriser_;
  PixelBuffer shotPixels_;
  std::unique_ptr<SdlAudioOutput> audio_;
  std::unique_ptr<GameControllerVibration> vibration_;
  SdlInput input_;
  HouseAdService* ads_ = nullptr;
  Letterbox letterbox_;
  bool quit_ = false;
  bool minimised_ = false;
  bool focused_ = true;
  bool resumed_ = true;  // the next step is the first after a pause: one plain frame time
  long stepped_ = 0;
  std::chrono::steady_clock::time_point lastStep_{};
  std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace engine
