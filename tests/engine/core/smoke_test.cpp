/*
 * Checks the order of lifecycle callbacks: a component appends the name of each one to a global
 * list, which is compared whole after the object has been created, stepped and destroyed.
 */
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

std::vector<std::string> g_calls;

class Recorder : public engine::Component {
 public:
  void Awake() override { g_calls.push_back("Awake"); }
  void OnEnable() override { g_calls.push_back("OnEnable"); }
  void Start() override { g_calls.push_back("Start"); }
  void Update() override { g_calls.push_back("Update"); }
  void LateUpdate() override { g_calls.push_back("LateUpdate"); }
  void OnDisable() override { g_calls.push_back("OnDisable"); }
  void OnDestroy() override { g_calls.push_back("OnDestroy"); }
};

using SmokeTest = testing_support::EngineTest;

TEST_F(SmokeTest, LifecycleRunsInFrameOrder) {
  // The list is global, so it is emptied before AddComponent can cause the first callback.
  g_calls.clear();
  auto* obj = engine::SceneObject::Create("A");
  obj->AddComponent<Recorder>();
  Step();
  engine::Destroy(obj);
  // A second Update here would fail the exact comparison.
  Step();
  std::vector<std::string> expected = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"};
  EXPECT_EQ(g_calls, expected);
}

}  // namespace
