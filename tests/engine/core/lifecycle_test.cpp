#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/backend.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::SceneObject;

// Kept outside the components so that entries written in OnDestroy can still be read after their
// writer is gone.
std::vector<std::string> g_calls;

// Writes "<tag>.<callback>" for every callback it receives.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) { g_calls.push_back(tag_ + "." + what); }
  std::string tag_;
};

using Calls = std::vector<std::string>;

bool Has(const Calls& calls, const std::string& what) {
  return std::find(calls.begin(), calls.end(), what) != calls.end();
}

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Cleared after the base set-up, so nothing logged by it or by an earlier test counts in this
    // one.
    g_calls.clear();
  }
  // Hands the log over and leaves an empty one behind in a single step.
  Calls Take() { return std::exchange(g_calls, {}); }
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrderUntilDestroyedAtFrameEnd) {
  SceneObject* obj = SceneObject::Create("A");
  obj->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  Step();
  // Start waits for the first frame after the component was added and runs just before its first
  // Update.
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));

  engine::Destroy(obj);
  EXPECT_TRUE(Take().empty()) << "Destroy waits for the end of the frame";
  Step();
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnDestroy"})) << "a pending object no longer updates";
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyedComponentLeavesAtFrameEndAndItsObjectStays) {
  SceneObject* obj = SceneObject::Create("A");
  auto* gone = obj->AddComponent<Recorder>("gone");
  obj->AddComponent<Recorder>("kept");
  Step();
  Take();
  engine::Handle<Component> handle(gone);
  engine::Destroy(gone);
  Step();
  EXPECT_EQ(Take(), (Calls{"kept.Update", "kept.LateUpdate", "gone.OnDisable", "gone.OnDestroy"}));
  EXPECT_FALSE(handle);
  ASSERT_EQ(obj->components().size(), 1u);
  EXPECT_EQ(obj->GetComponent<Recorder>(), obj->components()[0].get());
  Step();
  EXPECT_EQ(Take(), (Calls{"kept.Update", "kept.LateUpdate"}));
}

// Destroyed from inside Update: the rest of that frame still runs, then it goes.
class DestroysSelf : public Component {
 public:
  void Update() override { engine::Destroy(&gameObject()); }
  void LateUpdate() override { g_calls.push_back("late"); }
  void OnDestroy() override { g_calls.push_back("destroyed"); }
};

TEST_F(LifecycleTest, DestroyDuringUpdateReleasesAtEndOfThatFrame) {
  SceneObject* obj = SceneObject::Create("A");
  obj->AddComponent<DestroysSelf>();
  engine::Handle<SceneObject> handle(obj);
  Step();
  // There is no "late" entry: after Destroy is called in Update, the object's own LateUpdate is
  // skipped in that same frame, while OnDestroy runs before Step returns.
  EXPECT_EQ(Take(), (Calls{"destroyed"}));
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, InactiveObjectsDoNotWakeUntilFirstActivation) {
  SceneObject* parent = SceneObject::Create("P");
  // The parent is switched off before the child exists, so the child is never active in the
  // hierarchy and adding a component to it calls nothing.
  parent->SetActive(false);
  SceneObject* child = SceneObject::Create("C", &parent->transform());
  child->AddComponent<Recorder>("c");
  Step(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  // activeSelf is the object's own flag; activeInHierarchy also depends on its ancestors, so the
  // two differ here.
  EXPECT_TRUE(child->activeSelf());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"c.Start", "c.Update", "c.LateUpdate"}));

  parent->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c.OnEnable"})) << "Awake and Start happen once";
  Step();
  EXPECT_EQ(Take(), (Calls{"c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsFrameCallbacks) {
  SceneObject* obj = SceneObject::Create("A");
  auto* r = obj->AddComponent<Recorder>("a");
  r->SetEnabled(false);
  Step();
  // AddComponent already ran Awake and OnEnable, so disabling adds OnDisable. Start has not run
  // yet and stays owed until the first frame on which the component is enabled.
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Adds a component to a fresh object from Update: it wakes at once and starts before the frame
// is drawn.
class Spawner : public Component {
 public:
  void Update() override {
    // Update runs each frame, so the flag limits the spawning to one object; a second would add
    // its own entries to the log.
    if (done_) return;
    done_ = true;
    SceneObject::Create("Spawned")->AddComponent<Recorder>("s");
  }
  bool done_ = false;
};

// Notes each frame the loop asks it to draw, among the callbacks.
class DrawingBackend : public engine::Backend {
 public:
  void PollInput(engine::InputState&) override {}
  void Present() override { g_calls.push_back("drawn"); }
};

// Loads the scene "Woken" from its Update, once.
class SceneSwitcher : public Component {
 public:
  void Update() override {
    if (std::exchange(done_, true)) return;
    engine::SceneLoader::Register("Woken",
                                  [](engine::Scene&) { SceneObject::Create("W")->AddComponent<Recorder>("w"); });
    engine::SceneLoader::Load("Woken");
  }
  bool done_ = false;
};

// Whatever a frame wakes (an object made in Update, a scene loaded at its end) has started
// when the frame is drawn, and updates from the next frame on.
TEST_F(LifecycleTest, WhatAFrameWakesStartsBeforeTheFrameIsDrawn) {
  DrawingBackend drawing;
  engine::Loop::SetBackend(&drawing);
  const auto step = [] { engine::Loop::Step(1.0f / 60.0f); };
  SceneObject::Create("A")->AddComponent<Spawner>();
  step();
  EXPECT_EQ(Take(), (Calls{"s.Awake", "s.OnEnable", "s.Start", "drawn"}));
  step();
  EXPECT_EQ(Take(), (Calls{"s.Update", "s.LateUpdate", "drawn"}));

  SceneObject::Create("B")->AddComponent<SceneSwitcher>();
  step();
  EXPECT_EQ(Take(), (Calls{"s.Update", "s.LateUpdate", "s.OnDisable", "s.OnDestroy", "w.Awake", "w.OnEnable", "w.Start",
                           "drawn"}));
  step();
  EXPECT_EQ(Take(), (Calls{"w.Update", "w.LateUpdate", "drawn"}));
  engine::Loop::SetBackend(nullptr);
}

// Wakes another object from its Update: by toggling the object, or by enabling its component.
class Waker : public Component {
 public:
  void Update() override {
    if (object != nullptr) object->SetActive(true);
    if (component != nullptr) component->SetEnabled(true);
    // Both targets are dropped after use, so the waker acts on one frame only and can be armed
    // again by setting them.
    object = nullptr;
    component = nullptr;
  }
  SceneObject* object = nullptr;
  Component* component = nullptr;
};

// A woken component is met later in the same walk when it comes after its waker in creation
// order, and only on the next frame when it comes before it.
TEST_F(LifecycleTest, ComponentWokenDuringUpdateRunsInCreationOrder) {
  SceneObject* early = SceneObject::Create("Early");
  early->AddComponent<Recorder>("early");
  SceneObject* wakerObject = SceneObject::Create("Waker");
  auto* waker = wakerObject->AddComponent<Waker>();
  SceneObject* late = SceneObject::Create("Late");
  auto* lateRecorder = late->AddComponent<Recorder>("late");
  // This frame gets every Start out of the way, so the later expectations contain only enabling
  // and frame callbacks. The waker has no targets yet and does nothing.
  Step();
  Take();
  early->SetActive(false);
  lateRecorder->SetEnabled(false);
  Step();
  Take();

  waker->object = early;
  waker->component = lateRecorder;
  Step();
  // The Update walk has passed early's place when the waker runs, so early misses Update; late is
  // still ahead and gets it. LateUpdate is a separate walk that begins after all Updates, so both
  // take part in it.
  EXPECT_EQ(Take(), (Calls{"early.OnEnable", "late.OnEnable", "late.Update", "early.LateUpdate", "late.LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}));
}

// Enough objects to span several words of the loop's bookkeeping; some sleep, some go, new ones
// come, and the survivors still run once each, in creation order.
TEST_F(LifecycleTest, LoopKeepsCreationOrderThroughSleepDestroyAndReuse) {
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 150; ++i) {
    objects.push_back(SceneObject::Create("O"));
    objects.back()->AddComponent<Recorder>(std::to_string(i));
  }
  Step();
  Take();
  for (int i = 0; i < 150; ++i) {
    if (i % 3 == 0) objects[static_cast<size_t>(i)]->SetActive(false);
    // Indexes such as 6 meet both conditions: deactivated first, then destroyed while inactive.
    if (i % 5 == 1) engine::Destroy(objects[static_cast<size_t>(i)]);
  }
  Step();
  Take();
  for (int i = 0; i < 150; i += 6) {
    // Wakes the sleeping multiples of 6. Index 12 comes back, 6 was destroyed and its pointer must
    // not be touched, and 3 stays asleep because it is not a multiple of 6.
    if (i % 5 != 1) objects[static_cast<size_t>(i)]->SetActive(true);  // the destroyed ones are gone
  }
  for (int i = 150; i < 160; ++i) SceneObject::Create("N")->AddComponent<Recorder>(std::to_string(i));
  Step();
  // Drops the frame on which the new objects start and the woken ones return; the next frame is
  // the one measured.
  Take();
  Step();
  Calls expected;
  for (int i = 0; i < 160; ++i) {
    const bool asleep = i < 150 && i % 3 == 0 && i % 6 != 0;
    const bool gone = i < 150 && i % 5 == 1;
    if (!asleep && !gone) expected.push_back(std::to_string(i) + ".Update");
  }
  Calls updates;
  for (const std::string& call : Take()) {
    // ".Update" has 7 characters. The size check comes first because the subtraction would wrap on
    // a shorter string. "5.LateUpdate" does not match, as it has no dot right before "Update".
    if (call.size() > 7 && call.compare(call.size() - 7, 7, ".Update") == 0) updates.push_back(call);
  }
  EXPECT_EQ(updates, expected);
}

// Destroyed components leave holes in the loop's list that are closed only once there are many:
// before and after the closing, over several frames, the rest run once each in creation order.
TEST_F(LifecycleTest, LoopKeepsCreationOrderWhileDestroyedEntriesPileUp) {
  // With 7, the three rounds destroy 29 objects each and leave 113 of the 200. With 2, the first
  // round takes the even indexes and the second the odd ones, so just the 20 objects added later
  // remain.
  for (const int every : {7, 2}) {
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 200; ++i) {
      objects.push_back(SceneObject::Create("O"));
      objects.back()->AddComponent<Recorder>(std::to_string(i));
    }
    Step();
    Take();
    std::vector<bool> gone(220, false);
    for (int round = 0; round < 3; ++round) {
      for (int i = round; i < 200; i += every) {
        // With a stride of 2 the third round starts at index 2 and meets objects destroyed in the
        // first, whose pointers are no longer valid; the flag keeps them from being used.
        if (!gone[static_cast<size_t>(i)]) engine::Destroy(objects[static_cast<size_t>(i)]);
        gone[static_cast<size_t>(i)] = true;
      }
      Step();
    }
    for (int i = 200; i < 220; ++i) {
      // Appended in order, so index i in objects, in gone and in the recorder's tag still mean the
      // same object.
      objects.push_back(SceneObject::Create("N"));
      objects.back()->AddComponent<Recorder>(std::to_string(i));
    }
    Step();
    Take();
    Step();
    Calls expected;
    for (int i = 0; i < 220; ++i) {
      if (!gone[static_cast<size_t>(i)]) expected.push_back(std::to_string(i) + ".Update");
    }
    Calls updates;
    for (const std::string& call : Take()) {
      if (call.size() > 7 && call.compare(call.size() - 7, 7, ".Update") == 0) updates.push_back(call);
    }
    EXPECT_EQ(updates, expected) << "every " << every;
    // Clears the survivors so that the next stride begins without recorders whose tags would
    // repeat its own.
    for (size_t i = 0; i < objects.size(); ++i) {
      if (!gone[i]) engine::DestroyImmediate(objects[i]);
    }
    Take();
  }
}

// The loop stops calling the base (empty) frame callbacks, but never the one a class has.
struct OnlyUpdate : Component {
  void Update() override { g_calls.push_back("u.Update"); }
};
struct OnlyLateUpdate : Component {
  void LateUpdate() override { g_calls.push_back("l.LateUpdate"); }
};

TEST_F(LifecycleTest, ComponentsWithOneFrameCallbackKeepItFrameAfterFrame) {
  SceneObject* obj = SceneObject::Create("A");
  // Added before the Update component, yet its entry comes second each frame, because all Updates
  // run before any LateUpdate. The plain Component between them has neither callback.
  obj->AddComponent<OnlyLateUpdate>();
  obj->AddComponent<Component>();
  obj->AddComponent<OnlyUpdate>();
  for (int frame = 0; frame < 3; ++frame) {
    Step();
    EXPECT_EQ(Take(), (Calls{"u.Update", "l.LateUpdate"})) << "frame " << frame;
  }
  // Leaving and re-entering the loop must not lose track of which callbacks each component has.
  obj->SetActive(false);
  Step();
  obj->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"u.Update", "l.LateUpdate"}));
}

// Deactivates its own object from OnEnable: the components after it must not be enabled.
class DeactivatesOnEnable : public Component {
 public:
  void OnEnable() override {
    if (armed) gameObject().SetActive(false);
  }
  bool armed = false;
};

TEST_F(LifecycleTest, DeactivationFromOnEnableStopsTheRemainingEnables) {
  SceneObject* obj = SceneObject::Create("A");
  obj->SetActive(false);
  // The object is inactive, so AddComponent does not call OnEnable and the flag is set in time for
  // the first one.
  obj->AddComponent<DeactivatesOnEnable>()->armed = true;
  obj->AddComponent<Recorder>("second");
  obj->SetActive(true);
  EXPECT_FALSE(obj->activeInHierarchy());
  // The recorder logs Awake too, so the empty log shows that components are woken one after
  // another, not all woken before the first OnEnable.
  EXPECT_TRUE(Take().empty()) << "woken or enabled while inactive";
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParent) {
  SceneObject* parent = SceneObject::Create("P");
  parent->AddComponent<Recorder>("p");
  SceneObject* child = SceneObject::Create("C", &parent->transform());
  child->AddComponent<Recorder>("c");
  engine::Handle<SceneObject> childHandle(child);
  engine::Handle<Recorder> childComponent(child->GetComponent<Recorder>());
  Take();
  engine::Destroy(parent);
  // The mark reaches children at once; only the callbacks and the release wait for the frame.
  EXPECT_TRUE(child->IsDestroying());
  Step();
  Calls calls = Take();
  EXPECT_TRUE(Has(calls, "c.OnDestroy"));
  EXPECT_TRUE(Has(calls, "p.OnDestroy"));
  EXPECT_FALSE(Has(calls, "c.Update"));
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(childComponent);
}

TEST_F(LifecycleTest, HandleStaysEmptyWhenMemoryIsReused) {
  // Objects come and go until one lands on the freed address: the old handle must not see it.
  SceneObject* first = SceneObject::Create("Old");
  engine::Handle<SceneObject> old(first);
  // Kept only to compare addresses; the object behind it is gone after the next line.
  void* address = first;
  engine::DestroyImmediate(first);
  EXPECT_FALSE(old);
  EXPECT_EQ(old.Get(), nullptr);
  for (int i = 0; i < 64; ++i) {
    SceneObject* fresh = SceneObject::Create("New");
    EXPECT_FALSE(old);
    if (static_cast<void*>(fresh) == address) break;
  }
  EXPECT_FALSE(engine::Handle<SceneObject>());
}

// Makes its object's component list grow while that list is being destroyed, and requests another
// object's destruction from within the release.
struct Messy : Component {
  SceneObject* other = nullptr;
  void OnDestroy() override {
    for (int i = 0; i < 8; ++i) gameObject().AddComponent<Component>();
    engine::Destroy(other);
  }
};

TEST_F(LifecycleTest, OnDestroyMayAddComponentsAndDestroyOthers) {
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  b->AddComponent<Recorder>("b");
  a->AddComponent<Messy>()->other = b;
  a->AddComponent<Recorder>("a");  // after the one that adds: its list grows under the loop
  engine::Handle<SceneObject> hb(b);
  Take();
  engine::Destroy(a);
  Step();
  // One Step is enough for both: a destruction requested while others are being released is
  // carried out in the same frame end.
  EXPECT_FALSE(hb);
  Calls calls = Take();
  EXPECT_TRUE(Has(calls, "a.OnDestroy"));
  EXPECT_TRUE(Has(calls, "b.OnDestroy"));
}

TEST_F(LifecycleTest, FindLayersAndLookups) {
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* body = SceneObject::Create("Body", &root->transform());
  SceneObject* ring = SceneObject::Create("Ring", &body->transform());
  ring->AddComponent<Recorder>("r");
  EXPECT_EQ(root->Find("Body/Ring"), &ring->transform());
  EXPECT_EQ(root->Find("Body/Nope"), nullptr);

  root->SetLayerRecursively(5);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(body->layer(), 5);
  EXPECT_EQ(ring->layer(), 5);

  EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(engine::FindFirstActive<Recorder>(), nullptr);
  // Ring itself stays switched on; being under an inactive parent is enough to hide its component
  // from both lookups unless inactive ones are asked for.
  body->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(engine::FindFirstActive<Recorder>(), nullptr);
}

}  // namespace

namespace {

// Per-frame callbacks that call the base, as a careful override might; and a class that only
// inherits them.
class CallsBase : public Component {
 public:
  void Update() override {
    Component::Update();
    ++updates;
  }
  void LateUpdate() override {
    Component::LateUpdate();
    ++lateUpdates;
  }
  int updates = 0;
  int lateUpdates = 0;
};
class InheritsThem : public CallsBase {};

TEST_F(LifecycleTest, OverridesThatCallTheBaseAreCalledEveryFrame) {
  auto* direct = SceneObject::Create("Direct")->AddComponent<CallsBase>();
  auto* inherited = SceneObject::Create("Inherited")->AddComponent<InheritsThem>();
  Step(10);
  for (const CallsBase* c : {static_cast<CallsBase*>(direct), static_cast<CallsBase*>(inherited)}) {
    EXPECT_EQ(c->updates, 10);
    EXPECT_EQ(c->lateUpdates, 10);
  }
}

}  // namespace
