/*
 * Exercises delayed, per-frame and conditional calls through a component placed in a test scene.
 * Two clocks are kept apart: game time moves when frames are stepped, while the wall clock is a
 * value the fixture holds and moves by hand. Plain waits come due on stepped frames; the wall
 * clock matters once waits are stopped and resumed, because the time left is worked out from it.
 * Pending calls and the clock are reached through static functions, so the fixture clears them
 * before and after its tests. The last test runs with no component and expects errors instead of
 * work.
 */
#include "src/core/procedure_creator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using game::ProcedureCreator;
using Clock = std::chrono::system_clock;

class ProcedureCreatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ProcedureCreator::Reset();
    ProcedureCreator::ClearDelayedProcedures();
    now_ = Clock::time_point{} + std::chrono::hours(1000);
    // The lambda reads now_ through this, so TearDown has to replace it before the fixture object
    // goes away.
    ProcedureCreator::SetClock([this] { return now_; });
    // The static calls need a live component to run their waits, so it is added after the resets.
    engine::SceneObject::Create("Procedures")->AddComponent<ProcedureCreator>();
  }
  void TearDown() override {
    ProcedureCreator::SetClock({});
    ProcedureCreator::ClearDelayedProcedures();
    ProcedureCreator::Reset();
    EngineTest::TearDown();
  }
  // Game seconds at the headless 60 frames per second, plus a frame of slack.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f) + 1); }
  // Moves the wall clock alone. No frame runs here, so game time stands still.
  void AdvanceClock(float seconds) {
    // The cast is required: float seconds do not convert implicitly to the clock's integer ticks.
    now_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
  }

  Clock::time_point now_;
};

TEST_F(ProcedureCreatorTest, DelayedProcedureRunsOnceAfterItsTimeWithIncreasingIds) {
  int runs = 0;
  int first = ProcedureCreator::WaitForProcedure(0.5f, [&runs] { ++runs; });
  int second = ProcedureCreator::WaitForProcedure(10.0f, [] {});
  EXPECT_GE(first, 1);
  EXPECT_EQ(second, first + 1);
  // 25 frames are about 0.42 s, still short of the 0.5 s delay.
  Step(25);
  EXPECT_EQ(runs, 0);
  // 13 more frames make 38, about 0.63 s, so the delay has passed.
  StepSeconds(0.2f);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ProcedureCreator::IsPending(first));
  // Another second of frames would show a call that fires twice.
  StepSeconds(1.0f);
  EXPECT_EQ(runs, 1);
}

TEST_F(ProcedureCreatorTest, CancellationByNameAndId) {
  std::vector<std::string> ran;
  ProcedureCreator::WaitForProcedure(0.1f, [&ran] { ran.push_back("a1"); }, "a");
  ProcedureCreator::WaitForProcedure(0.1f, [&ran] { ran.push_back("a2"); }, "a");
  ProcedureCreator::WaitForProcedure(0.1f, [&ran] { ran.push_back("unnamed"); });
  int byId = ProcedureCreator::WaitForProcedure(0.1f, [&ran] { ran.push_back("byId"); }, "b");

  ProcedureCreator::CancelDelayedProceduresWithName("a");
  ProcedureCreator::CancelDelayedProceduresWithName("");  // unnamed ones carry a generated name
  ProcedureCreator::CancelDelayedProcedure(byId);
  ProcedureCreator::CancelDelayedProcedure(byId);     // already cancelled
  ProcedureCreator::CancelDelayedProcedure(424242);  // never handed out
  // Both calls named "a" and the one cancelled by id are gone, so the unnamed one alone is left to
  // run.
  StepSeconds(0.2f);
  EXPECT_EQ(ran, std::vector<std::string>{"unnamed"});
  EXPECT_EQ(ProcedureCreator::PendingCount(), 0u);
}

TEST_F(ProcedureCreatorTest, FrameWaits) {
  struct Case {
    const char* what;
    int frames;  // -1: WaitForOneFrame
    int expectedAfterFrames;
  };
  // Zero and negative counts expect 0 because the procedure runs inside the call itself, before a
  // single frame is stepped.
  const Case cases[] = {{"zero frames", 0, 0}, {"negative frames", -3, 0}, {"two frames", 2, 2}, {"one frame", -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // -1 stands for "not run yet" and keeps the loop below going.
    int ranAt = -1;
    int stepped = 0;
    auto procedure = [&ranAt, &stepped] { ranAt = stepped; };
    if (c.frames == -1) {
      ProcedureCreator::WaitForOneFrame(procedure);
    } else {
      ProcedureCreator::WaitForFramesCount(c.frames, procedure);
    }
    // The limit of five frames ends the loop if the procedure never runs. The counter goes up
    // before Step, so a call made during the second frame records 2.
    while (ranAt < 0 && stepped < 5) {
      ++stepped;
      Step();
    }
    EXPECT_EQ(ranAt, c.expectedAfterFrames);
  }
}

TEST_F(ProcedureCreatorTest, ConditionWaitRunsOnceWhenTheConditionTurnsTrue) {
  bool ready = false;
  int runs = 0;
  ProcedureCreator::WaitForCondition([&ready] { return ready; }, [&runs] { ++runs; });
  Step(3);
  EXPECT_EQ(runs, 0);
  ready = true;
  // The condition stays true for three frames, so a wait that did not end after its first success
  // would count more than one run.
  Step(3);
  EXPECT_EQ(runs, 1);
}

TEST_F(ProcedureCreatorTest, StopAndResumeReArmsWithTheRemainingTime) {
  int longRuns = 0;
  int elapsedRuns = 0;
  int frameRuns = 0;
  ProcedureCreator::WaitForProcedure(5.0f, [&longRuns] { ++longRuns; });
  ProcedureCreator::WaitForProcedure(1.0f, [&elapsedRuns] { ++elapsedRuns; });
  ProcedureCreator::WaitForFramesCount(3, [&frameRuns] { ++frameRuns; });
  AdvanceClock(2.0f);  // the wall clock runs 2 s, the game none: the 1 s one has not run yet
  ProcedureCreator::StopAllDelayedProcedures();

  // Six seconds is longer than each of the stopped waits, so one that was still alive would have
  // fired by now.
  StepSeconds(6.0f);
  EXPECT_EQ(longRuns + elapsedRuns + frameRuns, 0) << "stopped waits must not fire";

  AdvanceClock(100.0f);  // time spent stopped does not count
  ProcedureCreator::ResumeAllDelayedProcedures();
  Step();
  EXPECT_EQ(elapsedRuns, 1) << "an elapsed delay runs on the first frame after the resume";
  // The long wait had 5 - 2 = 3 s left. One frame plus these 169 make about 2.83 s, just short of
  // it; the 19 frames after that bring the total to 3.15 s.
  StepSeconds(2.8f);
  EXPECT_EQ(longRuns, 0);
  StepSeconds(0.3f);
  EXPECT_EQ(longRuns, 1);
  EXPECT_EQ(frameRuns, 0) << "other waits are lost with the stop";
}

TEST_F(ProcedureCreatorTest, SecondStopCycleCountsOnlyTheTimeSinceTheLastArm) {
  int runs = 0;
  int scheduledWhileStopped = 0;
  ProcedureCreator::WaitForProcedure(5.0f, [&runs] { ++runs; });
  AdvanceClock(2.0f);
  ProcedureCreator::StopAllDelayedProcedures();
  // Its own wait routine runs through the stop, so the resume must not re-arm it.
  ProcedureCreator::WaitForProcedure(5.0f, [&scheduledWhileStopped] { ++scheduledWhileStopped; });
  AdvanceClock(2.0f);
  ProcedureCreator::ResumeAllDelayedProcedures();  // 3 s left
  AdvanceClock(1.0f);
  // The first wait had 3 s at its last arm and 1 s has passed, so 2 s remain; counting from the
  // original call would wrongly leave 5 - 5 = 0. The second was armed during the stop, so 2 + 1 s
  // count against its 5 s, which also leaves 2.
  ProcedureCreator::StopAllDelayedProcedures();
  ProcedureCreator::ResumeAllDelayedProcedures();  // 2 s left for both
  StepSeconds(1.9f);
  EXPECT_EQ(runs + scheduledWhileStopped, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(scheduledWhileStopped, 1);
}

TEST_F(ProcedureCreatorTest, ResumeWithoutStopDoesNothing) {
  int runs = 0;
  ProcedureCreator::WaitForProcedure(1.0f, [&runs] { ++runs; });
  // The wall clock is now well past the delay. A resume that ignored the missing stop would treat
  // the wait as elapsed and start it a second time.
  AdvanceClock(5.0f);
  ProcedureCreator::ResumeAllDelayedProcedures();
  StepSeconds(1.1f);
  EXPECT_EQ(runs, 1) << "no second wait routine was started";
}

TEST_F(ProcedureCreatorTest, EmptyProcedureIsReportedAndStaysPending) {
  engine::LogCapture log;
  // With no delay the wait comes due within the two frames. The empty function gives one error,
  // and the id is not taken off the pending list.
  int id = ProcedureCreator::WaitForProcedure(0.0f, {});
  Step(2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(ProcedureCreator::IsPending(id));
}

// A plain TEST, so the fixture does not add a component here.
TEST(ProcedureCreatorWithoutInstance, EveryOperationLogsAndDoesNothing) {
  engine::Loop::Reset();
  ProcedureCreator::Reset();
  engine::LogCapture log;
  int runs = 0;
  // 0 means nothing was scheduled; real ids start at 1.
  EXPECT_EQ(ProcedureCreator::WaitForProcedure(0.0f, [&runs] { ++runs; }), 0);
  ProcedureCreator::WaitForOneFrame([&runs] { ++runs; });
  ProcedureCreator::WaitForFramesCount(0, [&runs] { ++runs; });
  ProcedureCreator::WaitForCondition([] { return true; }, [&runs] { ++runs; });
  ProcedureCreator::StopAllDelayedProcedures();
  EXPECT_EQ(runs, 0);
  // One error for each of the four wait calls and one for the stop.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
  EXPECT_EQ(ProcedureCreator::PendingCount(), 0u);
}

}  // namespace
