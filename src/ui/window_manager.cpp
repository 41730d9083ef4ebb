/*
 * Controllers and views are kept in two separate maps keyed by class, while the open windows form
 * a stack whose back is the topmost one. The static templates in the header turn a class into a
 * key and pass it here, so a controller must be added before its window can be opened. Opening
 * pushes and shows, closing hides and removes, and focus follows the back of the stack.
 */
#include "src/ui/window_manager.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/scene_object.h"

namespace game {

WindowManager* WindowManager::Require() {
  WindowManager* self = Instance();
  if (self == nullptr) engine::Log::Error("WindowManager is missing from the scene");
  return self;
}

void WindowManager::Initialize() {
  WindowManager* self = Require();
  if (self == nullptr || self->_windowHolder == nullptr) return;
  std::vector<WindowView*> views;
  self->_windowHolder->gameObject().GetComponentsInChildren(views, true);
  for (WindowView* view : views) {
    // Dereferencing gives the view's most derived class, the same key LoadWindowTemplate looks up
    // with typeid(T).
    std::type_index type(typeid(*view));
    auto it = self->_windowTemplates.find(type);
    // An entry whose handle has gone null is replaced, and meeting the same view again is no
    // duplicate.
    if (it != self->_windowTemplates.end() && it->second.Get() != nullptr && it->second.Get() != view) {
      // One view per class: a second one is a layout fault; keep the first and hide the copy.
      engine::Log::Error("WindowManager already contains view with type = " + engine::TypeName(typeid(*view)));
    } else {
      self->_windowTemplates[type] = engine::Handle<WindowView>(view);
    }
    view->gameObject().SetActive(false);
  }
}

void WindowManager::Add(std::type_index type, const std::string& name, WindowBase* controller) {
  if (_windowsDic.contains(type)) {
    engine::Log::Error("WindowManager already contains controller with type = " + name);
    return;
  }
  _windowsDic[type] = controller;
}

void WindowManager::Open(std::type_index type, const std::string& name, std::shared_ptr<WindowContext> context,
                         bool hideOther, EmptyDelegate onShown, EmptyDelegate onClose) {
  auto it = _windowsDic.find(type);
  if (it == _windowsDic.end()) {
    engine::Log::Error("WindowManager doesn't contain controller with type = " + name);
    return;
  }
  WindowBase* window = it->second;
  if (window == CurrentTopOpenedWindow()) return;
  if (!_windows.empty()) {
    if (hideOther) {
      while (!_windows.empty()) {
        WindowBase* top = _windows.back();
        // Popped before OnHide, so code run from there sees the stack without this window. With A
        // below B, B hides first, then A, and A gets no focus in between.
        _windows.pop_back();
        top->OnHide();
      }
    } else {
      _windows.back()->Unfocus();
    }
  }
  _windows.push_back(window);
  window->Show(std::move(context), std::move(onShown), std::move(onClose));
}

void WindowManager::Close(std::type_index type) {
  if (_windows.empty()) {
    engine::Log::Error("There are no windows to close");
    return;
  }
  auto it = _windowsDic.find(type);
  if (it == _windowsDic.end()) return;
  WindowBase* window = it->second;
  // Read before OnHide and Remove, since both can change which window counts as the top one.
  WindowBase* top = CurrentTopOpenedWindow();
  if (std::find(_windows.begin(), _windows.end(), window) == _windows.end()) return;
  window->OnHide();
  Remove(window);
  // With A below B, closing B gives A the focus, while closing A leaves B as it was.
  if (window == top && !_windows.empty()) _windows.back()->OnFocus();
}

void WindowManager::Remove(WindowBase* window) {
  auto it = std::find(_windows.begin(), _windows.end(), window);
  if (it != _windows.end()) _windows.erase(it);
}

WindowBase* WindowManager::CurrentTopOpenedWindow() const {
  if (_windows.empty() || !_windows.back()->IsShown) return nullptr;
  return _windows.back();
}

// Returns a copy, so later openings and closings don't alter the caller's list; with no manager it
// is empty and no error is logged.
std::vector<WindowBase*> WindowManager::OpenWindows() {
  WindowManager* self = Instance();
  return self != nullptr ? self->_windows : std::vector<WindowBase*>{};
}

void WindowManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !_windows.empty()) _windows.back()->OnBackPressed();
}

}  // namespace game
