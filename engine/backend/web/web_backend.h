#pragma once
// The game in a browser page: frames from the browser's animation frames
// (emscripten_set_main_loop), touch and mouse from html5.h on the canvas, the frame captured
// from the scene and drawn by our rasteriser, shown with putImageData, text from stb_truetype,
// sound through OpenAL once the page has had a touch, files on IndexedDB. While the page is
// hidden the game is not stepped, its sound holds and its files are copied out.
// The canvas keeps the game's portrait shape inside the viewport; its backing store follows the
// device pixel ratio up to kMaxBackingPixels, so that a frame stays within its time.
#include <memory>

#include "engine/backend/web/canvas_presenter.h"
#include "engine/backend/web/openal_audio_output.h"
#include "engine/backend/web/stb_glyph_source.h"
#include "engine/backend/web/web_input.h"
#include "engine/core/backend.h"
#include "engine/frame/scene_capture.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_text_layout.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/rasteriser.h"

namespace engine {

class HouseAdService;

class WebBackend final : public Backend {
 public:
  static constexpr const char* kCanvas = "#canvas";
  // The game's own 540 × 960: a phone at ratio 3 draws at about 1.4, not 3, times its CSS size,
  // which keeps a frame within 8 ms at a quarter of this machine's speed (bench/web/bench_web.js:
  // the played frame on the phone at 4 × CPU).
  static constexpr int kMaxBackingPixels = 540 * 960;

  WebBackend();
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // Our own ad service, whose cards this page shows and closes.
  void SetHouseAds(HouseAdService* ads) { ads_ = ads; }

  // Hands the frames to the browser; returns at once (the page keeps running).
  void Run();

  void PollInput(InputState& state) override;
  void Present() override;

  // Called by the page's events.
  void Layout();
  void SetHidden(bool hidden);
  void FirstGesture() { audio_.Open(); }
  void PointerDown(float cssX, float cssY, bool finger, int id);
  WebInput& input() { return input_; }
  OpenAlAudioOutput& audio() { return audio_; }
  bool cardShown() const;

 private:
  void Frame();
  static void FrameThunk(void* self) { static_cast<WebBackend*>(self)->Frame(); }

  WebInput input_;
  OpenAlAudioOutput audio_;
  CanvasPresenter presenter_{kCanvas};
  StbGlyphSource glyphs_{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"};
  GlyphTextLayout text_{glyphs_};
  SceneCapture capture_{&text_};
  DrawList list_;
  Rasteriser rasteriser_;
  PixelBuffer pixels_;
  int backingWidth_ = 540, backingHeight_ = 960;
  float cssWidth_ = 540.0f, cssHeight_ = 960.0f;
  HouseAdService* ads_ = nullptr;
  bool hidden_ = false;
  bool resumed_ = true;  // the next step is the first after a pause: one plain frame time
  double lastStep_ = 0.0;
};

}  // namespace engine
