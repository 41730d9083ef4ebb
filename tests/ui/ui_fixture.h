#pragma once
// A clean engine with an interface canvas (1080 x 1920 reference on the 540 x 960 headless
// screen), an event system, a window holder with a WindowManager, and taps at element centres.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "src/core/ui_event_manager.h"
#include "src/ui/button_event_listener.h"
#include "src/ui/window_manager.h"
#include "support/engine_fixture.h"

namespace ui_test {

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::ButtonEventListener::Reset();
    game::WindowManager::Reset();
    game::UIEventManager::Reset();
    canvasObject = engine::SceneObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* holder = engine::SceneObject::Create("WindowHolder", &canvasObject->transform());
    holder->AddComponent<engine::RectTransform>()->Stretch();
    manager = holder->AddComponent<game::WindowManager>();
    manager->_windowHolder = &holder->transform();
  }
  void TearDown() override {
    game::ButtonEventListener::Reset();
    game::WindowManager::Reset();
    game::UIEventManager::Reset();
    EngineTest::TearDown();
  }

  engine::Transform& holder() { return *manager->_windowHolder; }

  static engine::Vector2 CenterOf(const engine::SceneObject& object) {
    return engine::RectTransform::PlacementOf(&object).rect.center();
  }
  // Down on one frame, up on the next: a click on whatever is at that point.
  void Tap(engine::Vector2 position) {
    backend_.Press(position);
    Step();
    backend_.Release();
    Step();
  }
  void Tap(const engine::SceneObject& object) { Tap(CenterOf(object)); }
  void TapKey(engine::KeyCode key) {
    backend_.PressKey(key);
    Step();
  }
  // Real seconds at the headless frame time.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  engine::SceneObject* canvasObject = nullptr;
  game::WindowManager* manager = nullptr;
};

}  // namespace ui_test
