/*
 * Drives scene switching, object survival and template copying through engine-wide state, one
 * frame at a time with Step. Scenes are registered as builder lambdas that each create a single
 * named root, so the root found tells which builder ran. A component that counts its Awake calls
 * in a global shows when an object really comes to life. SetUp zeroes that count and registers the
 * scenes before a test body runs, and TearDown clears the registered templates so that none
 * reaches the next test.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::SceneLoader;
using engine::SceneObject;

int g_awakes = 0;
struct Counter : engine::Component {
  void Awake() override { ++g_awakes; }
};

class SceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_awakes = 0;
    SceneLoader::Register("Menu", [](engine::Scene&) { SceneObject::Create("MenuRoot"); });
    SceneLoader::Register("Game", [](engine::Scene&) { SceneObject::Create("GameRoot"); });
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Resources::Clear();
  }
  // The first root with a matching name decides: the result is then whether the active scene has
  // the given name. No matching root gives false.
  static bool Exists(const char* scene, const char* root) {
    for (const auto& r : engine::SceneLoader::activeScene()->roots()) {
      if (r->name() == root) return SceneLoader::activeScene()->name() == scene;
    }
    return false;
  }
};

TEST_F(SceneTest, LoadAsyncHoldsAtNinetyPercentThenSwitches) {
  ASSERT_NE(SceneLoader::Load("Menu"), nullptr);
  auto op = SceneLoader::LoadAsync("Game");
  op->SetAllowSceneActivation(false);
  // Without permission to activate, extra frames do not help: the load parks at 0.9 and the old
  // scene stays whole.
  Step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(Exists("Menu", "MenuRoot"));

  op->SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_TRUE(Exists("Game", "GameRoot"));
  EXPECT_FALSE(Exists("Menu", "MenuRoot"));

  engine::LogCapture log;
  // An unknown name gives an operation that is already done rather than null. The error count is
  // read before the failing Load below, so it covers the async call alone.
  auto bad = SceneLoader::LoadAsync("Nowhere");
  EXPECT_TRUE(bad->isDone());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(SceneLoader::Load("Nowhere"), nullptr);
}

TEST_F(SceneTest, DontDestroyOnLoadObjectsSurviveTheSwitch) {
  SceneLoader::Load("Menu");
  SceneObject* keep = SceneObject::Create("Keep");
  SceneObject* child = SceneObject::Create("Child", &keep->transform());
  child->AddComponent<Counter>();
  SceneObject* lose = SceneObject::Create("Lose");
  // Marking the root is enough; the child survives because it hangs under it.
  engine::DontDestroyOnLoad(keep);
  // Handles are taken before the switch because a raw pointer cannot tell that its object has been
  // destroyed.
  engine::Handle<SceneObject> hk(keep), hc(child), hl(lose);
  SceneLoader::Load("Game");
  Step();
  EXPECT_TRUE(hk);
  EXPECT_TRUE(hc);
  EXPECT_FALSE(hl);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_NE(engine::FindFirstActive<Counter>(), nullptr);
  // Still 1: the child was carried over, not rebuilt, so it did not wake again.
  EXPECT_EQ(g_awakes, 1);
}

// Loads a scene from inside Update: the switch waits for the end of the frame.
struct LoadsInUpdate : engine::Component {
  void Update() override { SceneLoader::Load("Game"); }
};

TEST_F(SceneTest, LoadDuringFrameSwitchesAtFrameEnd) {
  SceneLoader::Load("Menu");
  SceneObject::Create("Loader")->AddComponent<LoadsInUpdate>();
  Step();
  EXPECT_TRUE(Exists("Game", "GameRoot"));
}

TEST_F(SceneTest, TemplateIsBuiltOnceAndNeverWakesCopiesDo) {
  int builds = 0;
  engine::Resources::Register("Prefabs/Thing", [&builds](SceneObject& root) {
    ++builds;
    root.AddComponent<Counter>();
    SceneObject::Create("Part", &root.transform());
  });
  SceneObject* tpl = engine::Resources::Load("Prefabs/Thing");
  ASSERT_NE(tpl, nullptr);
  // The template takes its name from the last part of the path.
  EXPECT_EQ(tpl->name(), "Thing");
  EXPECT_EQ(engine::Resources::Load("Prefabs/Thing"), tpl);
  EXPECT_NE(engine::Resources::Load<Counter>("Prefabs/Thing"), nullptr);
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(tpl->activeInHierarchy());
  Step();
  EXPECT_EQ(g_awakes, 0) << "a template never wakes";

  SceneObject* copy = engine::Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, tpl);
  EXPECT_TRUE(copy->activeInHierarchy());
  // The copy wakes inside Instantiate, with no frame in between.
  EXPECT_EQ(g_awakes, 1);
  EXPECT_NE(copy->Find("Part"), nullptr);

  SceneObject* parent = SceneObject::Create("Parent");
  // Copying through a component returns the matching component on the new object, which is placed
  // under the given parent.
  Counter* second = engine::Instantiate(copy->GetComponent<Counter>(), &parent->transform());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->transform().parent(), &parent->transform());
  EXPECT_EQ(g_awakes, 2);

  EXPECT_EQ(engine::Resources::Load("Prefabs/Missing"), nullptr);
  EXPECT_EQ(engine::Resources::Load<Counter>("Prefabs/Missing"), nullptr);

  engine::LogCapture log;
  // This object came from Create and not from a template, so Instantiate has nothing to build a
  // copy from.
  EXPECT_EQ(engine::Instantiate(parent), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SceneTest, CopiesOutliveReRegistrationOfTheirTemplate) {
  engine::Resources::Register("Prefabs/A", [](SceneObject& root) { root.SetLayer(1); });
  SceneObject* copy = engine::Instantiate(engine::Resources::Load("Prefabs/A"));
  ASSERT_NE(copy, nullptr);
  // Registering the path again replaces what Load returns, layer 2 instead of 1, while the earlier
  // copy can still be copied.
  engine::Resources::Register("Prefabs/A", [](SceneObject& root) { root.SetLayer(2); });
  SceneObject* again = engine::Instantiate(copy);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(engine::Resources::Load("Prefabs/A")->layer(), 2);

  engine::Resources::Clear();
  EXPECT_EQ(engine::Resources::Load("Prefabs/A"), nullptr);
  EXPECT_NE(engine::Instantiate(copy), nullptr) << "a live copy still knows how it was made";
}

}  // namespace
