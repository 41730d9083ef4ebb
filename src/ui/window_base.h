#pragma once
// A window controller as the window manager sees it, whatever its view class. Concrete windows
// derive from Window<T> (window.h).
#include <memory>

#include "src/core/common.h"
#include "src/ui/window_context.h"

namespace game {

class WindowBase {
 public:
  virtual ~WindowBase() = default;

  bool IsShown = false;
  // Open and topmost.
  bool IsFocused = false;
  bool IsInstantiated = false;

  // The back key reached this window (it is on top of the stack).
  virtual void OnBackPressed() = 0;
  virtual void Show(std::shared_ptr<WindowContext> context, EmptyDelegate onShown, EmptyDelegate onClose) = 0;
  virtual void OnHide() = 0;
  // The window above this one closed.
  virtual void OnFocus() = 0;
  // A window opened above this one without closing it.
  virtual void Unfocus() = 0;
};

}  // namespace game
