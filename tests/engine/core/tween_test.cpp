/*
 * Checks tween timing, completion, killing, sequences and transform targets by stepping the engine
 * loop in fixed frames and reading the animated value after each stretch. Most tweens run on the
 * fixture's value_ through a getter and a setter, so two live tweens made that way write to the
 * same float. Tests create tweens first and then call StepSeconds, since values move as frames
 * pass, except where a kill completes them at once. The number of active tweens is checked at the
 * end of several tests to show that nothing is left running.
 */
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "support/engine_fixture.h"

namespace {

using engine::Tween;
using engine::Tweens;

// Frames of 0.25 s keep the arithmetic exact.
class TweenTest : public testing_support::EngineTest {
 protected:
  // Runs whole quarter-second frames until the time is covered: 0.5 takes two. The small margin
  // keeps rounding in t from adding one more frame, and a time that is not a multiple of 0.25 is
  // rounded up.
  void StepSeconds(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f) engine::Loop::Step(0.25f);
  }
  // The callbacks capture the fixture, and the start value comes from the getter rather than from
  // an argument.
  Tween Linear(float end, float duration) {
    return Tweens::To([this] { return value_; }, [this](float v) { value_ = v; }, end, duration)
        .SetEase(engine::Ease::Linear);
  }
  float value_ = 0.0f;
};

struct TimingCase {
  const char* name;
  float timeScale;
  bool realTime;
  float expectedAfterOneSecond;  // of a 2 s linear tween 0 -> 2
};

TEST_F(TweenTest, TimingFollowsTimeScaleUnlessRealTime) {
  const TimingCase cases[] = {
      {"Scaled", 1.0f, false, 1.0f},
      {"ScaledHalfSpeed", 0.5f, false, 0.5f},
      {"ScaledPaused", 0.0f, false, 0.0f},
      {"RealTimeHalfSpeed", 0.5f, true, 1.0f},
      {"RealTimePaused", 0.0f, true, 1.0f},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case ends with its 2 s tween half done, so the loop is reset before another
    // tween uses value_.
    engine::Loop::Reset();
    value_ = 0.0f;
    engine::Time::SetTimeScale(c.timeScale);
    Tween t = Linear(2.0f, 2.0f).SetUpdate(c.realTime);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(value_, c.expectedAfterOneSecond);
    EXPECT_TRUE(t.IsActive());
  }
}

TEST_F(TweenTest, CompletesOnceAtEndAndReadsInactive) {
  int completed = 0;
  Tween t = Linear(4.0f, 1.0f).OnComplete([&completed] { ++completed; });
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(value_, 4.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  // Another second shows that the finished tween does not report completion again.
  StepSeconds(1.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tweens::To([this] { return value_; }, [this](float v) { value_ = v; }, 1.0f, 1.0f);
  StepSeconds(0.5f);
  // Out-quad at half time is 1 - (1 - 0.5)² = 0.75, where a linear ease would give 0.5.
  EXPECT_FLOAT_EQ(value_, 0.75f);
}

TEST_F(TweenTest, StartValueIsCapturedWhenItStartsNotWhenMade) {
  value_ = 0.0f;
  Linear(10.0f, 1.0f).SetDelay(0.5f);
  value_ = 6.0f;  // changed before the delay ends
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(value_, 6.0f) << "nothing moves during the delay";
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(value_, 8.0f) << "halfway from 6 to 10";
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
  int completed = 0;
  Tween a = Linear(10.0f, 2.0f).OnComplete([&completed] { ++completed; });
  StepSeconds(0.5f);
  // Killing without completing leaves the value where it was, a quarter of the way to 10, and
  // skips the callback.
  a.Kill(false);
  EXPECT_FLOAT_EQ(value_, 2.5f);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(a.IsActive());

  Tween b = Linear(10.0f, 2.0f).OnComplete([&completed] { ++completed; });
  // No frame has passed since this tween was made, yet completing it jumps to the end value and
  // runs the callback.
  b.Kill(true);
  EXPECT_FLOAT_EQ(value_, 10.0f);
  EXPECT_EQ(completed, 1);
  // A second kill of an ended tween does nothing.
  b.Kill(true);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SequenceAppendJoinCallbackInterval) {
  float other = 0.0f;
  std::vector<std::string> events;
  engine::Sequence s = Tweens::NewSequence();
  // The first step runs from 0 to 1 s with the joined tween beside it from 0 to 0.5 s. The
  // callback comes at 1 s, the interval fills 1 to 2 s and the last step 2 to 3 s. The joined
  // tween is shorter than its partner and adds no length, so the total is 3.
  s.Append(Linear(1.0f, 1.0f))
      .Join(Tweens::To([&other] { return other; }, [&other](float v) { other = v; }, 2.0f, 0.5f)
                .SetEase(engine::Ease::Linear))
      .AppendCallback([&events] { events.push_back("callback"); })
      .AppendInterval(1.0f)
      .Append(Linear(0.0f, 1.0f));
  s.OnComplete([&events] { events.push_back("done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);

  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(value_, 0.5f);
  EXPECT_FLOAT_EQ(other, 2.0f) << "joined to the first step";
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(value_, 1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"callback"});
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(value_, 1.0f) << "the interval holds";
  // The last step was made while value_ was 0. Had it read its start value then, it would run from
  // 0 to 0 and show 0 here instead of 0.5.
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(value_, 0.5f) << "the last step starts from where the first ended";
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(value_, 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"callback", "done"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceKillCompleteRunsEveryStep) {
  int calls = 0;
  engine::Sequence s = Tweens::NewSequence();
  s.Append(Linear(3.0f, 1.0f)).AppendCallback([&calls] { ++calls; });
  // Completing a sequence that has not run a frame still takes value_ to 3 and calls the callback.
  s.Kill(true);
  EXPECT_FLOAT_EQ(value_, 3.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  engine::Sequence k = Tweens::NewSequence();
  k.Append(Linear(5.0f, 1.0f)).AppendCallback([&calls] { ++calls; });
  // Steps handed to a sequence die with it: the second of stepping that follows neither moves
  // value_ from 3 nor calls the callback.
  k.Kill(false);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(value_, 3.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, MoveAndScaleTransforms) {
  engine::SceneObject* parent = engine::SceneObject::Create("P");
  parent->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  engine::SceneObject* obj = engine::SceneObject::Create("O", &parent->transform());
  obj->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});

  // Both moves change the same position, so each must write its own axis and keep the others. One
  // works in world space and the other in local space, and z has to stay at 3.
  Tweens::Move(obj->transform(), engine::Axis::X, 15.0f, 1.0f).SetEase(engine::Ease::Linear);
  Tweens::Move(obj->transform(), engine::Axis::Y, 4.0f, 1.0f, engine::Space::Local).SetEase(engine::Ease::Linear);
  Tweens::Scale(obj->transform(), 3.0f, 1.0f).SetEase(engine::Ease::Linear);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(obj->transform().position().x, 13.0f);  // world 11 -> 15
  EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 3.0f);
  EXPECT_FLOAT_EQ(obj->transform().localPosition().z, 3.0f);
  EXPECT_FLOAT_EQ(obj->transform().localScale().x, 2.0f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(obj->transform().position().x, 15.0f);
  EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 4.0f);
  EXPECT_EQ(obj->transform().localScale(), engine::Vector3(3.0f));
}

TEST_F(TweenTest, TargetOrLinkDestroyedEndsTheTweenSilently) {
  int completed = 0;
  engine::SceneObject* obj = engine::SceneObject::Create("O");
  Tween move = Tweens::Move(obj->transform(), engine::Axis::X, 5.0f, 1.0f).OnComplete([&completed] { ++completed; });
  Tween linked = Linear(1.0f, 1.0f).SetLink(*obj).OnComplete([&completed] { ++completed; });
  // A sequence holding a move of the same object must not touch it after it is gone.
  engine::Sequence s = Tweens::NewSequence();
  // The interval keeps the move from having started when the object is destroyed at 0.25 s.
  s.AppendInterval(0.5f).Append(Tweens::Move(obj->transform(), engine::Axis::Y, 5.0f, 1.0f));
  StepSeconds(0.25f);
  engine::Destroy(obj);
  // Two more seconds pass the end of each tween, so a callback that still could run would have
  // run.
  StepSeconds(2.0f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(s.IsActive());

  engine::SceneObject* other = engine::SceneObject::Create("O2");
  engine::Sequence k = Tweens::NewSequence();
  k.Append(Tweens::Move(other->transform(), engine::Axis::Y, 5.0f, 1.0f));
  // The object goes at once and no frame follows, so the sequence has had no update in which to
  // notice.
  engine::DestroyImmediate(other);
  k.Kill(true);  // the target is gone: completing must not reach for it
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  Tween self;
  // The variable is declared before the tween is made so that the callback can capture it by
  // reference and end the tween from inside its own update.
  self = Linear(1.0f, 1.0f).OnUpdate([&self] { self.Kill(); });
  Tween chained = Linear(1.0f, 0.25f).OnComplete([this] { Linear(9.0f, 0.25f); });
  // In the first of the two frames one tween kills itself and the other completes and creates a
  // third. The second frame is enough to bring that one to 9.
  StepSeconds(0.5f);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(chained.IsActive());
  EXPECT_FLOAT_EQ(value_, 9.0f);
}

}  // namespace
