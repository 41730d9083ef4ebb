#pragma once
// Registers the window controllers by class, keeps the stack of open windows, gives each
// controller its view and sends the back key to the topmost window. Every operation is static and
// acts on the scene's one WindowManager; without one it logs an error and does nothing.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"
#include "src/core/common.h"
#include "src/core/singleton.h"
#include "src/pooling/object_creator.h"
#include "src/ui/window_base.h"
#include "src/ui/window_context.h"
#include "src/ui/window_view.h"

namespace game {

class WindowManager : public Singleton<WindowManager> {
 public:
  // The parent of every view (set where the scene is laid out).
  engine::Transform* _windowHolder = nullptr;

  // Takes the views laid out under the holder as the views of their classes and hides them.
  static void Initialize();

  // The controller stays the caller's; it must outlive the manager's use of it.
  template <class T>
  static void AddController(T* controller) {
    if (WindowManager* self = Require()) self->Add(typeid(T), engine::TypeName<T>(), controller);
  }

  // With hideOther every open window closes first; otherwise the top one only loses focus.
  // Opening the window that is already on top and shown does nothing.
  template <class T>
  static void ShowWindow(std::shared_ptr<WindowContext> context = nullptr, bool hideOther = true,
                         EmptyDelegate onShown = {}, EmptyDelegate onClose = {}) {
    if (WindowManager* self = Require()) {
      self->Open(typeid(T), engine::TypeName<T>(), std::move(context), hideOther, std::move(onShown),
                 std::move(onClose));
    }
  }

  // Closing a window that is not open does nothing.
  template <class T>
  static void HideWindow() {
    if (WindowManager* self = Require()) self->Close(typeid(T));
  }

  // The view of class T: the one found under the holder, else one made from its template.
  template <class T>
  static T* LoadWindowTemplate() {
    WindowManager* self = Require();
    if (self == nullptr) return nullptr;
    auto it = self->_windowTemplates.find(std::type_index(typeid(T)));
    if (it != self->_windowTemplates.end()) {
      if (WindowView* view = it->second.Get()) return static_cast<T*>(view);
    }
    // Views carry no pool size, so the pool refuses them: every view must be laid out under
    // the holder.
    T* view = ObjectCreator::CreateFromTemplate<T>(self->_windowHolder, engine::TypeName<T>().c_str(), false, false,
                                                   true);
    if (view != nullptr) self->_windowTemplates[std::type_index(typeid(T))] = engine::Handle<WindowView>(view);
    return view;
  }

  // The open windows, bottom to top (tests and tools).
  static std::vector<WindowBase*> OpenWindows();

  void Update() override;

 private:
  static WindowManager* Require();
  void Add(std::type_index type, const std::string& name, WindowBase* controller);
  void Open(std::type_index type, const std::string& name, std::shared_ptr<WindowContext> context, bool hideOther,
            EmptyDelegate onShown, EmptyDelegate onClose);
  void Close(std::type_index type);
  WindowBase* CurrentTopOpenedWindow() const;
  void Remove(WindowBase* window);

  std::vector<WindowBase*> _windows;
  std::map<std::type_index, WindowBase*> _windowsDic;
  std::map<std::type_index, engine::Handle<WindowView>> _windowTemplates;
};

}  // namespace game
