/*
 * Tests coroutines run by components: on which frame each kind of wait resumes, and what stops a
 * routine. Waiter supplies the routines and records its progress in public fields, which tests
 * compare after advancing frames. A routine runs inside StartRoutine up to its first wait and is
 * resumed by the frame loop from then on, so it needs a component whose object is active.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using engine::Routine;
using engine::SceneObject;

// Counts the frames on which it resumed after its wait; `resumedFrame` is the first.
class Waiter : public engine::Component {
 public:
  long resumedFrame = -1;
  int steps = 0;
  bool flag = false;

  // The arguments are taken by value and so live in the coroutine's own frame across the wait. The
  // frame number is written only after resuming, so -1 means still waiting.
  Routine WaitFor(int kind, float seconds) {
    switch (kind) {
      case 0: co_await engine::NextFrame(); break;
      case 1: co_await engine::WaitSeconds(seconds); break;
      case 2: co_await engine::WaitSecondsRealtime(seconds); break;
      default: co_await engine::WaitUntil([this] { return flag; }); break;
    }
    resumedFrame = engine::Time::frameCount();
  }
  // Never finishes by itself, so when it stops, something outside ended it; steps counts each
  // resumption plus the initial run.
  Routine Forever() {
    for (;;) {
      ++steps;
      co_await engine::NextFrame();
    }
  }
};

class RoutineTest : public testing_support::EngineTest {
 protected:
  Waiter* MakeWaiter() { return SceneObject::Create("W")->AddComponent<Waiter>(); }
};

struct WaitCase {
  const char* name;
  int kind;
  float seconds;
  float timeScale;
  long expectedFrame;  // frames are 1/60 s; the routine starts after frame 0
};

// 0.5 s at 60 frames per second is 30 frames; half speed doubles it for scaled waits only.
const WaitCase kWaitCases[] = {
    {"NextFrame", 0, 0.0f, 1.0f, 1},
    {"NextFrameWhilePaused", 0, 0.0f, 0.0f, 1},
    {"WaitSecondsZero", 1, 0.0f, 1.0f, 1},
    {"WaitSeconds", 1, 0.5f, 1.0f, 30},
    {"WaitSecondsHalfSpeed", 1, 0.5f, 0.5f, 60},
    {"WaitSecondsRealtime", 2, 0.5f, 1.0f, 30},
    {"WaitSecondsRealtimeHalfSpeed", 2, 0.5f, 0.5f, 30},
    {"WaitSecondsRealtimePaused", 2, 0.5f, 0.0f, 30},
};

TEST_F(RoutineTest, EachWaitResumesOnTheRightFrame) {
  for (const WaitCase& c : kWaitCases) {
    SCOPED_TRACE(c.name);
    // The expected frames are absolute numbers, so the count has to begin anew for each case.
    engine::Loop::Reset();
    engine::Time::SetTimeScale(c.timeScale);
    Waiter* w = MakeWaiter();
    w->StartRoutine(w->WaitFor(c.kind, c.seconds));
    EXPECT_EQ(w->resumedFrame, -1) << "a wait never resumes on the frame it began";
    backend_.RunUntil([w] { return w->resumedFrame != -1; }, 200);
    EXPECT_EQ(w->resumedFrame, c.expectedFrame);
  }
}

TEST_F(RoutineTest, ScaledWaitNeverEndsWhilePaused) {
  engine::Time::SetTimeScale(0.0f);
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->WaitFor(1, 0.1f));
  Step(100);
  EXPECT_EQ(w->resumedFrame, -1);
  engine::Time::SetTimeScale(1.0f);
  Step(6);
  // The 100 paused frames add nothing to the wait; 0.1 s at 60 frames per second then takes 6
  // more, which gives 106.
  EXPECT_EQ(w->resumedFrame, 106);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAndSkipsWhenAlreadyTrue) {
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->WaitFor(3, 0.0f));
  Step(5);
  EXPECT_EQ(w->resumedFrame, -1);
  w->flag = true;
  Step();
  // Five frames found the flag false; the sixth is the first to see it true.
  EXPECT_EQ(w->resumedFrame, 6);

  Waiter* ready = MakeWaiter();
  ready->flag = true;
  ready->StartRoutine(ready->WaitFor(3, 0.0f));
  EXPECT_EQ(ready->resumedFrame, 6) << "a condition that holds does not suspend";
}

TEST_F(RoutineTest, StartByNameAndStopAll) {
  Waiter* w = MakeWaiter();
  w->RegisterRoutine("Forever", [w] { return w->Forever(); });
  engine::RoutineHandle a = w->StartRoutine("Forever");
  engine::RoutineHandle b = w->StartRoutine("Forever");
  EXPECT_TRUE(a.IsRunning());
  EXPECT_EQ(w->steps, 2) << "a routine runs at once up to its first wait";
  Step(3);
  // Two routines over three frames add 6 to the 2 initial steps. With one stopped, the next frame
  // adds just 1.
  EXPECT_EQ(w->steps, 8);
  w->StopRoutine(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  Step();
  EXPECT_EQ(w->steps, 9);
  w->StopAllRoutines();
  EXPECT_FALSE(b.IsRunning());
  Step(3);
  EXPECT_EQ(w->steps, 9);

  engine::LogCapture log;
  // An unknown name gives an empty handle and one logged error.
  EXPECT_FALSE(w->StartRoutine("Missing"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

struct EndCase {
  const char* name;
  std::function<void(SceneObject*)> end;
};

TEST_F(RoutineTest, RoutineEndsWithItsObject) {
  const EndCase cases[] = {
      {"Deactivate", [](SceneObject* o) { o->SetActive(false); }},
      {"DeactivateParent", [](SceneObject* o) { o->transform().parent()->gameObject().SetActive(false); }},
      {"Destroy", [](SceneObject* o) { engine::Destroy(o); }},
      {"DestroyImmediate", [](SceneObject* o) { engine::DestroyImmediate(o); }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Loop::Reset();
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* obj = SceneObject::Create("W", &parent->transform());
    Waiter* w = obj->AddComponent<Waiter>();
    engine::RoutineHandle h = w->StartRoutine(w->Forever());
    Step();
    c.end(obj);
    Step(2);
    // Only the handle is asked: two of the cases destroy the component, so w may no longer be
    // valid, while the handle must still answer.
    EXPECT_FALSE(h.IsRunning());
  }
}

TEST_F(RoutineTest, DeactivatedRoutineDoesNotComeBackAndInactiveStartIsRefused) {
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->Forever());
  Step();
  w->gameObject().SetActive(false);
  // No frame passes between the two calls, so the routine has to end at deactivation itself and
  // not at the next frame.
  w->gameObject().SetActive(true);
  int steps = w->steps;
  Step(3);
  EXPECT_EQ(w->steps, steps);

  w->gameObject().SetActive(false);
  engine::LogCapture log;
  // Calling Forever only creates the routine; on an inactive object StartRoutine refuses it with
  // an empty handle and one error.
  EXPECT_FALSE(w->StartRoutine(w->Forever()));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
