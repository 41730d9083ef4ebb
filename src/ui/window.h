#pragma once
// The base of every window controller, bound to its view class T. The view is fetched from the
// window manager on first use (and again if the engine has destroyed it).
#include <memory>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "src/core/delegates_extensions.h"
#include "src/ui/window_base.h"
#include "src/ui/window_manager.h"

namespace game {

template <class T>
class Window : public WindowBase {
 public:
  void OnBackPressed() override {}

  void Show(std::shared_ptr<WindowContext> context, EmptyDelegate onShown, EmptyDelegate onClose) override {
    IsShown = true;
    IsFocused = true;
    _onClose = std::move(onClose);
    _context = std::move(context);
    if (T* view = _window()) {
      // Drawn above every other view under the holder.
      view->cachedTransform()->SetAsLastSibling();
      view->gameObject().SetActive(true);
    }
    OnActive();
    SafeInvoke(onShown);
  }

  void OnHide() override {
    if (T* view = _window()) view->gameObject().SetActive(false);
    IsShown = false;
    IsFocused = false;
  }

  void OnFocus() override { IsFocused = true; }
  void Unfocus() override { IsFocused = false; }

  virtual void OnActive() {}
  virtual void OnShown() {}

 protected:
  T* _window() {
    if (_view.Get() == nullptr) {
      _view = WindowManager::LoadWindowTemplate<T>();
      if (_view.Get() != nullptr) IsInstantiated = true;
    }
    return _view.Get();
  }

  EmptyDelegate _onClose;
  std::shared_ptr<WindowContext> _context;

 private:
  engine::Handle<T> _view;
};

}  // namespace game
