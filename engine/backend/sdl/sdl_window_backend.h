#pragma once
// The game in a window: an SDL window with the accelerated renderer where there is one (the
// software one otherwise), the canvas letterboxed inside it, input from mouse, touch and game
// controllers, sound through SDL_mixer, rumble as vibration. Frames are paced to the target
// frame rate (60 unless the game sets another), by vsync where the renderer offers it. While
// the window is minimised or in the background the game is not stepped and its sound holds.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/core/backend.h"

namespace engine {

class GameControllerVibration;
class HouseAdService;
class SceneRenderer;
class SdlAudioOutput;

struct WindowOptions {
  int width = 540, height = 960;  // window size in points
  bool fullscreen = false;
  bool software = false;  // the software renderer even where a GPU one exists
  bool audio = true;
  const char* title = "Glowgate";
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

 private:
  void UpdateLetterbox();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  // While an ad card covers the game the pointer belongs to the card; true when it took `event`.
  bool CardTakes(const SDL_Event& event);
  void EnterBackground();
  void LeaveBackground();

  void TakeScreenshot();
  // Without a GPU the frame is drawn by our own rasteriser into a canvas of the viewport's
  // size and handed to the window as one texture.
  void DrawSoftwareCanvas();
  void FreeSoftwareCanvas();

  std::string error_;
  std::string screenshotPath_, screenshotError_;
  int screenshotsTaken_ = 0;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool accelerated_ = false;
  bool vsync_ = false;
  std::unique_ptr<SceneRenderer> scene_;
  SDL_Surface* canvas_ = nullptr;
  SDL_Renderer* canvasRenderer_ = nullptr;
  SDL_Texture* canvasTexture_ = nullptr;
  std::unique_ptr<SceneRenderer> canvasScene_;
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
