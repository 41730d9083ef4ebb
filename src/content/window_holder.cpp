/*
 * Assembles the interface root in code: a canvas object beside an event system, then a holder with
 * one instance of each path in kWindowTemplatePaths. The transform the first function returns can
 * be passed to the second as its parent.
 */
#include "src/content/window_holder.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "src/content/ui/window_templates.h"
#include "src/ui/window_manager.h"

namespace game {

engine::Transform* BuildInterfaceCanvas() {
  engine::SceneObject* canvasObject = engine::SceneObject::Create("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {1080.0f, 1920.0f};
  // Taller phones get more room between the rows, wider ones a little more at the sides.
  canvas->matchWidthOrHeight = 0.5f;
  engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  return &canvasObject->transform();
}

WindowManager* BuildWindowHolder(engine::Transform* canvasParent) {
  // The loop below loads the views by path, so their templates have to be registered first.
  RegisterWindowTemplates();
  engine::SceneObject* holder = engine::SceneObject::Create("WindowHolder", canvasParent);
  if (canvasParent != nullptr) holder->SetLayer(canvasParent->gameObject().layer());
  holder->AddComponent<engine::RectTransform>()->Stretch();
  for (const char* path : kWindowTemplatePaths) {
    engine::Instantiate(engine::Resources::Load(path), &holder->transform());
  }
  auto* manager = holder->AddComponent<WindowManager>();
  // Assigned after AddComponent returns, so nothing that runs inside that call can rely on it.
  manager->_windowHolder = &holder->transform();
  return manager;
}

}  // namespace game
