#include "engine/backend/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/web/browser_storage.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"
#include "engine/services/house_ad_service.h"

namespace engine {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// A frame after a stall (a long garbage collection, a debugger) counts as this much at most.
constexpr float kLongestStep = 0.1f;

WebBackend& Of(void* data) { return *static_cast<WebBackend*>(data); }

EM_JS(double, ViewportWidth, (), { return window.innerWidth; });
EM_JS(double, ViewportHeight, (), { return window.innerHeight; });

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
  WebBackend& backend = Of(data);
  WebInput& input = backend.input();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    if (!t.isChanged) continue;
    const auto x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
    const int id = static_cast<int>(t.identifier);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        backend.PointerDown(x, y, true, id);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        input.FingerMove(id, x, y);
        break;
      default:
        // A browser lets sound start from the end of a touch, not from its start.
        if (type == EMSCRIPTEN_EVENT_TOUCHEND) backend.FirstGesture();
        input.FingerUp(id);
        break;
    }
  }
  // Taken: no scrolling, no zoom and no mouse copies of the touch.
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
  WebBackend& backend = Of(data);
  const auto x = static_cast<float>(event->targetX), y = static_cast<float>(event->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (event->button != 0) return EM_FALSE;
      backend.FirstGesture();
      backend.PointerDown(x, y, false, 0);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      backend.input().MouseMove(x, y);
      return EM_FALSE;
    default:
      if (event->button == 0) backend.input().MouseUp();
      return EM_FALSE;
  }
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* data) {
  // A wheel notch is about 100 CSS pixels; the engine counts notches, up positive.
  Of(data).input().Scroll(static_cast<float>(-event->deltaX / 100.0), static_cast<float>(-event->deltaY / 100.0));
  return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* data) {
  if (event->repeat) return EM_FALSE;
  const std::string_view key = event->key;
  // "GoBack" and "BrowserBack" are the back keys of remote controls and some phones.
  if (key == "Escape" || key == "GoBack" || key == "BrowserBack") {
    Of(data).input().KeyDown(KeyCode::Escape);
    return EM_TRUE;
  }
  if (key == " ") {
    Of(data).input().KeyDown(KeyCode::Space);
    return EM_TRUE;
  }
  return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
  Of(data).Layout();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  Of(data).SetHidden(event->hidden != 0);
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
  // A window in the background of a desktop counts as hidden too.
  Of(data).SetHidden(type == EMSCRIPTEN_EVENT_BLUR);
  return EM_FALSE;
}

}  // namespace

WebBackend::WebBackend() {
  AudioOutput::Install(&audio_);
  Loop::SetBackend(this);
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, OnMouse);
  // A button let go off the canvas still ends the drag.
  emscripten_set_mouseup_callback(window, this, EM_FALSE, OnMouse);
  emscripten_set_wheel_callback(kCanvas, this, EM_FALSE, OnWheel);
  emscripten_set_keydown_callback(window, this, EM_FALSE, OnKey);
  emscripten_set_resize_callback(window, this, EM_FALSE, OnResize);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  emscripten_set_blur_callback(window, this, EM_FALSE, OnFocus);
  emscripten_set_focus_callback(window, this, EM_FALSE, OnFocus);
  Layout();
}

WebBackend::~WebBackend() {
  emscripten_cancel_main_loop();
  emscripten_html5_remove_all_event_listeners();
  if (Loop::backend() == this) Loop::SetBackend(nullptr);
}

void WebBackend::Layout() {
  const double viewW = std::max(ViewportWidth(), 1.0), viewH = std::max(ViewportHeight(), 1.0);
  const double aspect = static_cast<double>(Screen::width()) / static_cast<double>(Screen::height());
  double cssW = viewW, cssH = viewW / aspect;
  if (cssH > viewH) {
    cssH = viewH;
    cssW = viewH * aspect;
  }
  emscripten_set_element_css_size(kCanvas, cssW, cssH);
  cssWidth_ = static_cast<float>(cssW);
  cssHeight_ = static_cast<float>(cssH);
  input_.SetCanvasSize(cssWidth_, cssHeight_);
  double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
  const double pixels = cssW * cssH * ratio * ratio;
  if (pixels > kMaxBackingPixels) ratio *= std::sqrt(kMaxBackingPixels / pixels);
  backingWidth_ = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  backingHeight_ = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
}

void WebBackend::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden) {
    audio_.PauseAll();
    // A finger or button held when the page went away is let go there.
    input_.ReleaseAll();
    // A phone may end a hidden page without another word.
    BrowserStorage::Flush();
  } else {
    audio_.ResumeAll();
    resumed_ = true;
  }
}

bool WebBackend::cardShown() const { return ads_ != nullptr && ads_->card().visible; }

void WebBackend::PointerDown(float cssX, float cssY, bool finger, int id) {
  // While an ad card covers the game the pointer belongs to the card.
  if (cardShown()) {
    const Vector2 at(cssX / cssWidth_ * static_cast<float>(Screen::width()),
                     (1.0f - cssY / cssHeight_) * static_cast<float>(Screen::height()));
    if (SceneCapture::AdCloseButton().Contains(at)) ads_->CloseCard();
    return;
  }
  if (finger) input_.FingerDown(id, cssX, cssY);
  else input_.MouseDown(cssX, cssY);
}

void WebBackend::Run() {
  lastStep_ = emscripten_get_now();
  // 0: the browser's own frame rate (requestAnimationFrame); true: this call does not return to
  // the caller's frame, whose objects stay alive for the whole page.
  emscripten_set_main_loop_arg(&WebBackend::FrameThunk, this, 0, EM_TRUE);
}

void WebBackend::Frame() {
  if (hidden_) return;
  const double now = emscripten_get_now();
  float dt = static_cast<float>((now - lastStep_) / 1000.0);
  // Back from the background the game goes on from where it was, not a long frame later.
  if (resumed_) dt = kFrameTime;
  resumed_ = false;
  lastStep_ = now;
  Loop::Step(std::clamp(dt, 0.0f, kLongestStep));
}

void WebBackend::PollInput(InputState& state) { input_.TakeFrame(state); }

void WebBackend::Present() {
  capture_.Capture(list_, backingWidth_, backingHeight_, ads_ != nullptr ? &ads_->card() : nullptr);
  rasteriser_.Draw(list_, capture_.textures(), pixels_);
  presenter_.Show(pixels_.data(), pixels_.width(), pixels_.height());
}

}  // namespace engine
