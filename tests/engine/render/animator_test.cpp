/*
 * Checks the animator's events, tracks, triggers and state changes on a three-level hierarchy with
 * the animator at its root. Tests build a clip, add it as a state, play it, and then move time
 * either with Advance for exact clip times or with Step for whole engine frames. Events are
 * observed through named targets or a receiver, and track values are read back from the objects
 * they animate. Several tests call back into the animator while it is still advancing, since
 * handlers and on/off keys may replay it, change its targets or reset it in the middle of a pass.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace {

class AnimatorTest : public testing_support::EngineTest {
 protected:
  // Track paths are relative to the animator's object: an empty path is the root itself and
  // "Body/Ring" reaches the sprite two levels down.
  void SetUp() override {
    EngineTest::SetUp();
    root_ = engine::SceneObject::Create("Root");
    body_ = engine::SceneObject::Create("Body", &root_->transform());
    ring_ = engine::SceneObject::Create("Ring", &body_->transform());
    sprite_ = ring_->AddComponent<engine::SpriteRenderer>();
    animator_ = root_->AddComponent<engine::Animator>();
  }
  // Counts the named event with the clip time it carried.
  void Count(const std::string& name) {
    animator_->SetEventTarget(name, [this](const engine::AnimationEvent& e) { fired_.push_back(e.time); });
  }

  engine::SceneObject* root_ = nullptr;
  engine::SceneObject* body_ = nullptr;
  engine::SceneObject* ring_ = nullptr;
  engine::SpriteRenderer* sprite_ = nullptr;
  engine::Animator* animator_ = nullptr;
  std::vector<float> fired_;
};

TEST_F(AnimatorTest, EventFiresOncePerPlayEvenWhenAFrameSpansIt) {
  auto clip = std::make_shared<engine::AnimationClip>("Break", 1.0f);
  clip->AddEvent(0.5f, "OnBreakEnd");
  animator_->AddState("Break", clip);
  Count("OnBreakEnd");

  animator_->Play("Break");
  animator_->Advance(0.9f);  // one frame over the event
  animator_->Advance(0.9f);  // past the end: finished, nothing more
  // Ordinary frames after the end must not fire the event again either.
  Step(10);
  EXPECT_EQ(fired_.size(), 1u);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().finished);

  animator_->Play("Break");
  EXPECT_FALSE(animator_->GetCurrentAnimatorStateInfo().finished);
  // Sixty frames of 1/60 s cover about one second, well past the event at 0.5 s.
  Step(60);
  EXPECT_EQ(fired_.size(), 2u);
}

TEST_F(AnimatorTest, EventsAtTheEdgesAndInLoops) {
  auto clip = std::make_shared<engine::AnimationClip>("Pulse", 1.0f, /*loop=*/true);
  clip->AddEvent(0.0f, "Edge").AddEvent(0.25f, "Edge");
  animator_->AddState("Pulse", clip);
  Count("Edge");

  animator_->Play("Pulse");
  animator_->Advance(0.0f);  // the start event is due at once
  EXPECT_EQ(fired_, (std::vector<float>{0.0f}));
  // Starting at 0, the pass meets 0.25, wraps to 0, meets 0.25, wraps again and meets 0.25 before
  // it stops at 0.5. The event at 0 that has already fired is not repeated for the first loop.
  animator_->Advance(2.5f);  // two whole loops and a half in one frame
  EXPECT_EQ(fired_, (std::vector<float>{0.0f, 0.25f, 0.0f, 0.25f, 0.0f, 0.25f}));
  // Normalized time keeps counting whole loops instead of wrapping to 0.5.
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 2.5f, 1e-5f);

  // An end event of a one-shot clip fires once, on reaching the end.
  auto once = std::make_shared<engine::AnimationClip>("Hide", 0.5f);
  once->AddEvent(0.5f, "OnHided");
  animator_->AddState("Hide", once);
  int hidden = 0;
  animator_->SetEventTarget("OnHided", [&hidden](const engine::AnimationEvent&) { ++hidden; });
  animator_->Play("Hide");
  // Ten steps of 0.1 s run to twice the clip's length, so an end event that fired again while the
  // clip is held would be counted.
  for (int i = 0; i < 10; ++i) animator_->Advance(0.1f);
  EXPECT_EQ(hidden, 1);
}

TEST_F(AnimatorTest, HandlerThatReplaysStopsThePassItInterrupted) {
  auto clip = std::make_shared<engine::AnimationClip>("Score", 1.0f);
  clip->AddEvent(0.2f, "Again").AddEvent(0.6f, "Late");
  animator_->AddState("Score", clip);
  int again = 0;
  int late = 0;
  animator_->SetEventTarget("Again", [&](const engine::AnimationEvent&) {
    // Replaying on the first call alone lets the second pass run on to "Late".
    if (++again == 1) animator_->Play("Score");
  });
  animator_->SetEventTarget("Late", [&](const engine::AnimationEvent&) { ++late; });
  animator_->Play("Score");
  animator_->Advance(0.8f);  // "Again" replays; "Late" of the interrupted pass never fires
  EXPECT_EQ(again, 1);
  EXPECT_EQ(late, 0);
  // The time left over from the interrupted Advance is not spent on the new play, which still
  // stands at its start.
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f, 1e-6f);
  animator_->Advance(0.8f);
  EXPECT_EQ(again, 2);
  EXPECT_EQ(late, 1);
}

TEST_F(AnimatorTest, HandlerMayReplaceItsOwnTargetWhileItRuns) {
  auto clip = std::make_shared<engine::AnimationClip>("Change", 1.0f, /*loop=*/true);
  clip->AddEvent(0.5f, "OnChange");
  animator_->AddState("Change", clip);
  std::vector<std::string> seen;
  const std::string first(64, 'a');  // too long to sit inside the std::function itself
  animator_->SetEventTarget("OnChange", [this, &seen, first](const engine::AnimationEvent&) {
    animator_->SetEventTarget("OnChange", [&seen](const engine::AnimationEvent&) { seen.push_back("second"); });
    animator_->SetEventTarget("Padding", nullptr);  // grows the target list under the running handler
    // The capture is read after this handler's own slot has been replaced and the list has grown,
    // so the running function must be kept alive apart from the list.
    seen.push_back(first);
  });
  animator_->Play("Change");
  // The loop meets the event at 0.5 and again at 1.5. The first call runs the original handler,
  // and the second one already finds the replacement.
  animator_->Advance(1.75f);
  EXPECT_EQ(seen, (std::vector<std::string>{first, "second"}));
}

TEST_F(AnimatorTest, TracksBlendScaleAndAlphaAndStepActive) {
  auto clip = std::make_shared<engine::AnimationClip>("Show", 1.0f);
  clip->AddScaleKey("Body", 0.0f, {0.0f, 0.0f, 0.0f}).AddScaleKey("Body", 1.0f, {2.0f, 2.0f, 1.0f});
  clip->AddAlphaKey("Body/Ring", 0.0f, 1.0f).AddAlphaKey("Body/Ring", 1.0f, 0.0f);
  // On/off keys do not blend: the ring stays on until the key at 0.5 is reached and then switches
  // off.
  clip->AddActiveKey("Body/Ring", 0.0f, true).AddActiveKey("Body/Ring", 0.5f, false);
  clip->AddPositionKey("", 0.0f, {0.0f, 0.0f, 0.0f}).AddPositionKey("", 1.0f, {0.0f, 4.0f, 0.0f});
  animator_->AddState("Show", clip);
  sprite_->SetColor({0.2f, 0.4f, 0.6f, 1.0f});

  animator_->Play("Show");
  // A quarter of the way in, x scale is 0.25 × 2 = 0.5, alpha is 1 - 0.25 = 0.75, and the root has
  // risen 0.25 × 4 = 1.
  animator_->Advance(0.25f);
  EXPECT_FLOAT_EQ(body_->transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(body_->transform().localScale().z, 0.25f);
  EXPECT_FLOAT_EQ(sprite_->color().a, 0.75f);
  EXPECT_FLOAT_EQ(sprite_->color().g, 0.4f);  // alpha only
  EXPECT_TRUE(ring_->activeSelf());
  EXPECT_FLOAT_EQ(root_->transform().localPosition().y, 1.0f);

  animator_->Advance(0.5f);
  EXPECT_FALSE(ring_->activeSelf());
  animator_->Advance(5.0f);  // holds the last key
  EXPECT_FLOAT_EQ(body_->transform().localScale().x, 2.0f);
}

// A value that holds across a span is written once per entry: a new Play writes it again, even
// where the clip is still in the same span, and leaving the span writes the moving values.
TEST_F(AnimatorTest, HeldValuesComeBackOnEveryPlay) {
  auto clip = std::make_shared<engine::AnimationClip>("Break", 1.0f);
  clip->AddScaleKey("Body", 0.0f, {1.0f, 1.0f, 1.0f})
      .AddScaleKey("Body", 0.5f, {1.0f, 1.0f, 1.0f})
      .AddScaleKey("Body", 1.0f, {0.0f, 0.0f, 0.0f});
  clip->AddActiveKey("Body", 0.0f, true).AddActiveKey("Body", 1.0f, false);
  clip->AddPositionKey("Body", 0.0f, {0.0f, 0.0f, 0.0f}).AddPositionKey("Body", 1.0f, {0.0f, 0.0f, 4.0f});
  animator_->AddState("Break", clip);

  for (int play = 0; play < 3; ++play) {
    SCOPED_TRACE(play);
    animator_->Play("Break");
    // The scale lies in a span whose two keys are equal, while the position moves on every frame:
    // 0.1 × 4 = 0.4.
    animator_->Advance(0.1f);
    EXPECT_EQ(body_->transform().localScale(), engine::Vector3(1.0f));
    EXPECT_TRUE(body_->activeSelf());
    EXPECT_FLOAT_EQ(body_->transform().localPosition().z, 0.4f);
    // At 0.75 the scale is halfway through its second span, from 1 to 0, and the position is at
    // 0.75 × 4 = 3.
    animator_->Advance(0.65f);
    EXPECT_FLOAT_EQ(body_->transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(body_->transform().localPosition().z, 3.0f);
    // Left behind as a pooled piece would be: changed, and switched off.
    body_->transform().SetLocalScale({7.0f, 7.0f, 7.0f});
    // The next round must undo both changes by itself. If the animator still took the held scale
    // and the on key as written, the body would stay at 7 and switched off.
    body_->SetActive(false);
  }
  // The last round also left the body at scale 7, so a scale of 0 shows that the end pose was
  // written.
  animator_->Advance(1.0f);
  EXPECT_EQ(body_->transform().localScale(), engine::Vector3(0.0f));
  EXPECT_FALSE(body_->activeSelf());
}

TEST_F(AnimatorTest, TriggerMovesAlongTransitionsOnlyWhileEnabled) {
  auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f, true);
  auto promote = std::make_shared<engine::AnimationClip>("Promote", 0.5f);
  auto done = std::make_shared<engine::AnimationClip>("Done", 1.0f, true);
  animator_->AddState("Idle", idle);
  // At speed 2 the half-second clip takes a quarter of a second.
  animator_->AddState("Promote", promote, /*speed=*/2.0f);
  animator_->AddState("Done", done);
  const int trigger = engine::Animator::StringToHash("AnimateNewLeague");
  EXPECT_EQ(trigger, engine::Animator::StringToHash("AnimateNewLeague"));
  // The empty source name lets the trigger act although the current state is "Idle".
  animator_->AddTransition("", trigger, "Promote");
  animator_->AddExitTransition("Promote", "Done");

  // No Play is needed: the first frame enters the state that was added first.
  Step();
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Idle"));  // the default state
  animator_->SetEnabled(false);
  // A trigger set while the animator is disabled is kept, not lost. It acts on the first frame
  // after enabling and is then cleared.
  animator_->SetTrigger(trigger);
  Step(5);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Idle"));
  const float held = animator_->GetCurrentAnimatorStateInfo().normalizedTime;

  animator_->SetEnabled(true);
  Step();
  // One frame ran before the animator was disabled, and the five frames after that added nothing.
  EXPECT_NEAR(held, 1.0f / 60.0f, 1e-5f);
  const auto info = animator_->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("Promote"));
  EXPECT_FALSE(animator_->IsTriggerSet(trigger));
  // The frame that takes the transition also advances the new state: 1/60 s at speed 2 is 2/60 s
  // of a 0.5 s clip.
  EXPECT_NEAR(info.normalizedTime, 2.0f / 60.0f / 0.5f, 1e-5f);  // state speed 2

  animator_->SetSpeed(0.5f);  // 0.5 × 2: real time
  // About 0.467 s of the clip remain, which is 28 frames at a net speed of 1, so 31 frames get
  // past its end and through the exit transition.
  Step(31);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Done"));
}

TEST_F(AnimatorTest, ReceiverTakesEventsWithoutANamedTarget) {
  struct Receiver : engine::AnimationEventReceiver {
    std::vector<std::string> names;
    std::vector<int> ints;
    void OnAnimationEvent(const engine::AnimationEvent& e) override {
      names.push_back(e.functionName);
      ints.push_back(e.intParameter);
    }
  } receiver;
  auto clip = std::make_shared<engine::AnimationClip>("Change", 1.0f);
  engine::AnimationEvent change;
  change.time = 0.5f;
  change.functionName = "OnChange";
  change.intParameter = 7;
  // No target is set under this function name, so the event goes to the receiver with its name and
  // integer intact.
  clip->AddEvent(change);
  animator_->AddState("Change", clip);
  animator_->SetEventReceiver(&receiver);
  animator_->Play("Change");
  animator_->Advance(1.0f);
  EXPECT_EQ(receiver.names, (std::vector<std::string>{"OnChange"}));
  EXPECT_EQ(receiver.ints, (std::vector<int>{7}));

  engine::LogCapture log;
  // An unknown state costs one warning and leaves the current state in place.
  animator_->Play("Missing");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Change"));
}

}  // namespace

namespace {

TEST_F(AnimatorTest, ResetWhenInactiveForgetsTheStateOfAClosedWindow) {
  auto hide = std::make_shared<engine::AnimationClip>("Hide", 0.5f);
  hide->AddScaleKey("", 0.0f, {1.0f, 1.0f, 1.0f}).AddScaleKey("", 0.5f, {0.0f, 0.0f, 1.0f});
  // A state may have no clip. Idle then writes no pose, so the scale checked at the end can be
  // changed only by Hide or by the test itself.
  animator_->AddState("Idle", nullptr);
  animator_->AddState("Hide", hide);
  animator_->resetWhenInactive = true;
  Step();

  animator_->Play("Hide");
  // Forty frames are about 0.67 s, past the end of the 0.5 s clip, so Hide is finished and has
  // scaled the root to 0.
  Step(40);
  EXPECT_FLOAT_EQ(root_->transform().localScale().x, 0.0f);
  root_->SetActive(false);
  animator_->Play("Hide");  // ignored while inactive
  // The scale is restored by hand as a test value: a Hide state that came back after enabling
  // would write 0 over it.
  root_->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  root_->SetActive(true);
  Step(40);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_FLOAT_EQ(root_->transform().localScale().x, 1.0f) << "the finished Hide pose is not applied again";
}

// Tracks keyed alike share work within a pose; a key added later to the earlier track must part
// them again, so each samples its own keys.
TEST_F(AnimatorTest, KeyAddedToAnEarlierTrackPartsItFromItsTwin) {
  auto z = [](const engine::Transform& t) { return t.localPosition().z; };
  auto turn = [](const engine::Transform& t) { return glm::degrees(glm::eulerAngles(t.localRotation())).z; };
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*build)(engine::AnimationClip&);
    // The expected z of each object, as a position or in degrees depending on the flag below.
    float body, ring;  // at 0.75 s
    bool rotation;
  };
  const Case cases[] = {
      {"same times", [](engine::AnimationClip& clip) {
         clip.AddPositionKey("Body", 0.0f, {0.0f, 0.0f, 0.0f}).AddPositionKey("Body", 1.0f, {0.0f, 0.0f, 4.0f});
         clip.AddPositionKey("Body/Ring", 0.0f, {0.0f, 0.0f, 0.0f}).AddPositionKey("Body/Ring", 1.0f, {0.0f, 0.0f, 8.0f});
         // Added after both tracks had equal key times, and out of time order. At 0.75 Body is
         // halfway from 1 to 4, which is 2.5, while Ring still runs straight to 8 and is at 6.
         clip.AddPositionKey("Body", 0.5f, {0.0f, 0.0f, 1.0f});
       }, 2.5f, 6.0f, false},
      {"same turn", [](engine::AnimationClip& clip) {
         clip.AddRotationKey("Body", 0.0f, {0.0f, 0.0f, 0.0f}).AddRotationKey("Body", 1.0f, {0.0f, 0.0f, 80.0f});
         clip.AddRotationKey("Body/Ring", 0.0f, {0.0f, 0.0f, 0.0f}).AddRotationKey("Body/Ring", 1.0f, {0.0f, 0.0f, 80.0f});
         // Here the two tracks were equal in values as well. Body is now halfway from 10 to 80,
         // which is 45, and Ring is at three quarters of 80, which is 60.
         clip.AddRotationKey("Body", 0.5f, {0.0f, 0.0f, 10.0f});
       }, 45.0f, 60.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = std::make_shared<engine::AnimationClip>(c.name, 1.0f);
    c.build(*clip);
    animator_->AddState(c.name, clip);
    animator_->Play(c.name);
    animator_->Advance(0.75f);
    EXPECT_NEAR(c.rotation ? turn(body_->transform()) : z(body_->transform()), c.body, 1e-3f);
    EXPECT_NEAR(c.rotation ? turn(ring_->transform()) : z(ring_->transform()), c.ring, 1e-3f);
  }
}

// Plays a state on an animator when its own object is switched off.
class PlayOnDisable : public engine::Component {
 public:
  // The pointer is kept as it is, so the animator has to be alive whenever this component's object
  // is disabled.
  PlayOnDisable(engine::Animator* animator, std::string state) : animator_(animator), state_(std::move(state)) {}
  void OnDisable() override { animator_->Play(state_); }

 private:
  engine::Animator* animator_;
  std::string state_;
};

// An on/off key whose callbacks reset the animator or enter another state ends the pose there:
// the rest of the pose must not be written through targets that are gone or belong to the new
// state.
TEST_F(AnimatorTest, PoseStopsWhenItsOnOffKeyResetsOrReplaysTheAnimator) {
  struct Case {
    const char* name;
    bool switchOffSelf;  // else Body is switched off, and its component plays "Other"
  };
  // Each case builds its own hierarchy, because the first one ends with its root switched off.
  for (const Case c : {Case{"own object off, reset when inactive", true}, Case{"callback plays another state", false}}) {
    SCOPED_TRACE(c.name);
    auto* root = engine::SceneObject::Create("Root");
    auto* body = engine::SceneObject::Create("Body", &root->transform());
    auto* ring = engine::SceneObject::Create("Ring", &body->transform());
    auto* animator = root->AddComponent<engine::Animator>();
    auto fade = std::make_shared<engine::AnimationClip>("Fade", 1.0f);
    // The empty path makes the animator switch off its own object in the middle of writing a pose.
    const char* off = c.switchOffSelf ? "" : "Body";
    fade->AddActiveKey(off, 0.0f, true).AddActiveKey(off, 0.5f, false);
    // A pose written to its end would put the ring at 0.75 × 4 = 3, so a ring still at 0 shows
    // that the writing stopped.
    fade->AddPositionKey("Body/Ring", 0.0f, {0.0f, 0.0f, 0.0f}).AddPositionKey("Body/Ring", 1.0f, {0.0f, 0.0f, 4.0f});
    auto other = std::make_shared<engine::AnimationClip>("Other", 1.0f);
    other->AddScaleKey("Body/Ring", 0.0f, {1.0f, 1.0f, 1.0f}).AddScaleKey("Body/Ring", 1.0f, {2.0f, 2.0f, 2.0f});
    // This track holds the root at 0. It gives the new state a target of its own, where a position
    // value left over from Fade would show.
    other->AddPositionKey("", 0.0f, {0.0f, 0.0f, 0.0f}).AddPositionKey("", 1.0f, {0.0f, 0.0f, 0.0f});
    animator->AddState("Idle", nullptr);
    animator->AddState("Fade", fade);
    animator->AddState("Other", other);
    animator->resetWhenInactive = c.switchOffSelf;
    // Added for the second case alone: in the first one nothing plays a state, and the reset must
    // come from the animator.
    if (!c.switchOffSelf) body->AddComponent<PlayOnDisable>(animator, "Other");
    // One frame enters Idle, so the animator is already running when Fade is played.
    Step();

    animator->Play("Fade");
    // The step passes the off key at 0.5, so the callback runs from inside this call.
    animator->Advance(0.75f);
    EXPECT_EQ(ring->transform().localPosition(), engine::Vector3(0.0f)) << "written after the animator changed";
    EXPECT_EQ(root->transform().localPosition(), engine::Vector3(0.0f)) << "a Fade value on an Other target";
    if (c.switchOffSelf) {
      EXPECT_FALSE(root->activeSelf());
      // An empty name means that the animator has no current state after the reset.
      EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "");
    } else {
      EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Other"));
      // Half of the way from 1 to 2 is 1.5, so Other began at its own start and took no time from
      // the interrupted step.
      animator->Advance(0.5f);  // the new state writes its own pose
      EXPECT_FLOAT_EQ(ring->transform().localScale().x, 1.5f);
    }
    engine::DestroyImmediate(root);
  }
}

}  // namespace
