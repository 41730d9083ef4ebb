/*
 * Turns short scripts of pointer input into a written record of callbacks and compares that text
 * with what the listener should dispatch. Run sets the input backend or switches the listener, and
 * the loop looks at the input when a Frame is run, so the order of operations and frames decides
 * the result. A Recorder registered with the listener appends one word per gesture to the
 * fixture's string. The later tests check drag deltas, hold time, per-frame updates, and the
 * registry that holds one behaviour per class.
 */
#include "src/player/user_action_listener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"
#include "support/engine_fixture.h"

namespace listener_test {

// Writes every gesture it receives into a shared log; OnUpdate is only counted.
class Recorder : public game::UserActionBehaviour {
 public:
  explicit Recorder(std::string* log) : log_(log) { InitBehaviour(); }
  void ResetBehaviour() override { Add("reset"); }
  void OnClick() override { Add("click"); }
  void OnMouseDown() override { Add("down"); }
  void OnMouseUp() override { Add("up"); }
  void OnDragging(engine::Vector3 delta) override {
    Add("drag");
    lastDelta = delta;
  }
  void OnHolding(float duration) override {
    Add("hold");
    holdDuration = duration;
  }
  void OnHoldingEnds() override { Add("holdEnd"); }
  // The delta is cut to a whole number, so 2.0 is written as scroll2.
  void OnScrollWheel(float delta) override { Add("scroll" + std::to_string(static_cast<int>(delta))); }
  void OnDraggingEnds() override { Add("dragEnd"); }
  void OnUpdate() override { ++updates; }

  engine::Vector3 lastDelta{0.0f, 0.0f, 0.0f};
  float holdDuration = 0.0f;
  int updates = 0;

 private:
  void Add(const std::string& event) {
    if (!log_->empty()) *log_ += ' ';
    *log_ += event;
  }
  std::string* log_;
};

// Adds nothing; it exists to give the registry a second type that shares a base with the first.
class OtherRecorder : public Recorder {
 public:
  using Recorder::Recorder;
};

enum class K { Press, Move, Release, Finger2, Finger2Up, Scroll, Frame, Disable, Block, Unblock };
// Press and Move read x and y, Scroll reads only y, and the other kinds ignore both.
struct Op {
  K k;
  float x = 0.0f;
  float y = 0.0f;
};

struct GestureCase {
  const char* name;
  std::vector<Op> ops;
  const char* expected;
};

class UserActionListenerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // GestureTable runs SetUp again for each row on the same fixture, so the text of the row
    // before must go.
    log_.clear();
    listener_ = engine::SceneObject::Create("Listener")->AddComponent<game::UserActionListener>();
    recorder_ = std::make_shared<Recorder>(&log_);
    listener_->RegisterBehaviour(recorder_);
  }

  // 0.2 s frames make the 0.4 s hold boundary land exactly on a frame.
  void Frame() { engine::Loop::Step(0.2f); }

  // Backend calls take effect at the next Frame, while disabling and blocking act on the listener
  // at once. A script with a release therefore needs a Frame after it, or up and what follows it
  // would not be written.
  void Run(const std::vector<Op>& ops) {
    for (const Op& op : ops) {
      switch (op.k) {
        case K::Press: backend_.Press({op.x, op.y}); break;
        case K::Move: backend_.MoveTo({op.x, op.y}); break;
        case K::Release: backend_.Release(); break;
        case K::Finger2: backend_.SetSecondFinger(true); break;
        case K::Finger2Up: backend_.SetSecondFinger(false); break;
        case K::Scroll: backend_.Scroll({0.0f, op.y}); break;
        case K::Frame: Frame(); break;
        case K::Disable: listener_->SetUserActionsEnabled(false); break;
        case K::Block: listener_->BlockBehaviour<Recorder>(); break;
        case K::Unblock: listener_->UnblockBehaviour<Recorder>(); break;
      }
    }
  }

  std::string log_;
  game::UserActionListener* listener_ = nullptr;
  std::shared_ptr<Recorder> recorder_;
};

constexpr Op F{K::Frame};

TEST_F(UserActionListenerTest, GestureTable) {
  // A move of (5, 12) is exactly 13 px, since 25 + 144 = 169, and stays a press. The first frame
  // sees the press at duration 0, so the third reaches 0.4 s and only the fourth, at 0.6 s, is a
  // hold. A second finger or a scroll closes an open drag or hold with its usual ending, and the
  // later release adds nothing; a second finger on a plain press ends it without up.
  const std::vector<GestureCase> cases = {
      {"press and release in one frame", {{K::Press, 100, 100}, {K::Release}, F}, "down up click"},
      {"exactly 13 px is still a press",
       {{K::Press, 100, 100}, F, {K::Move, 105, 112}, F, {K::Release}, F},
       "down up click"},
      {"13.01 px starts a drag, every frame until it ends",
       {{K::Press, 100, 100}, F, {K::Move, 113.01f, 100}, F, F, {K::Release}, F},
       "down drag drag up dragEnd"},
      {"exactly 0.4 s is not yet a hold", {{K::Press, 100, 100}, F, F, F, {K::Release}, F}, "down up click"},
      {"past 0.4 s a hold, then a drag",
       {{K::Press, 100, 100}, F, F, F, F, F, {K::Move, 130, 100}, F, {K::Release}, F},
       "down hold hold drag up dragEnd"},
      {"a hold ends on release", {{K::Press, 100, 100}, F, F, F, F, {K::Release}, F}, "down hold up holdEnd"},
      {"second finger ends a drag; the release says nothing",
       {{K::Press, 100, 100}, F, {K::Move, 150, 100}, F, {K::Finger2}, F, {K::Finger2Up}, {K::Release}, F, F},
       "down drag up dragEnd"},
      {"second finger ends a hold",
       {{K::Press, 100, 100}, F, F, F, F, {K::Finger2}, F, {K::Finger2Up}, {K::Release}, F},
       "down hold up holdEnd"},
      {"second finger ends a plain press silently",
       {{K::Press, 100, 100}, F, {K::Finger2}, F, {K::Finger2Up}, {K::Release}, F},
       "down"},
      {"disabled actions ignore a new press", {{K::Disable}, {K::Press, 100, 100}, F, {K::Move, 150, 100}, F,
                                               {K::Release}, F},
       ""},
      {"a press in progress survives disabling",
       {{K::Press, 100, 100}, F, {K::Disable}, {K::Move, 150, 100}, F, {K::Release}, F},
       "down drag up dragEnd"},
      {"scrolling dispatches from its second frame; a press after it works",
       {{K::Scroll, 0, 3}, F, {K::Scroll, 0, 2}, F, {K::Press, 100, 100}, {K::Release}, F},
       "scroll2 down up click"},
      {"a scroll ends a drag first; the pointer then steers nothing",
       {{K::Press, 100, 100}, F, {K::Move, 150, 100}, F, {K::Scroll, 0, 3}, F, {K::Move, 200, 100}, F, {K::Release},
        F},
       "down drag up dragEnd"},
      {"a scroll ends a hold first",
       {{K::Press, 100, 100}, F, F, F, F, {K::Scroll, 0, 3}, F, F, {K::Release}, F},
       "down hold up holdEnd"},
      {"a blocked behaviour gets nothing; unblocked mid-drag it drags again",
       {{K::Press, 100, 100}, F, {K::Block}, {K::Move, 150, 100}, F, F, {K::Unblock}, {K::Move, 160, 100}, F,
        {K::Release}, F},
       "down drag up dragEnd"},
  };
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Run(c.ops);
    EXPECT_EQ(log_, c.expected);
    // Each script must leave the listener idle, whatever interrupted the gesture.
    EXPECT_EQ(listener_->currentState(), game::ListenerState::NotPressed);
  }
}

TEST_F(UserActionListenerTest, DragDeltasAreFrameToFrame) {
  Run({{K::Press, 100, 100}, F, {K::Move, 120, 90}, F});
  EXPECT_EQ(recorder_->lastDelta, engine::Vector3(20, -10, 0));
  Run({F});  // the drag goes on with a still finger
  EXPECT_EQ(log_, "down drag drag");
  EXPECT_EQ(recorder_->lastDelta, engine::Vector3(0, 0, 0));
  // Measured from the frame before, 125 - 120 = 5; measured from the press it would be 25.
  Run({{K::Move, 125, 90}, F});
  EXPECT_EQ(recorder_->lastDelta, engine::Vector3(5, 0, 0));
}

TEST_F(UserActionListenerTest, HoldReportsThePressDurationAtWhichItBegan) {
  Run({{K::Press, 100, 100}, F, F, F, F, F, F});
  EXPECT_EQ(log_, "down hold hold hold");
  // Six frames bring the press to 1.0 s, but the last callback still reports 0.6, the time at
  // which the hold was recognised.
  EXPECT_FLOAT_EQ(recorder_->holdDuration, 0.6f);
}

TEST_F(UserActionListenerTest, UpdateRunsEveryFrameOnlyWhileAvailable) {
  Run({F, F});
  EXPECT_EQ(recorder_->updates, 2);
  listener_->BlockBehaviour<Recorder>();
  // A blocked behaviour misses the press as well as the updates, so the record stays empty.
  Run({F, {K::Press, 100, 100}, F});
  EXPECT_EQ(recorder_->updates, 2);
  EXPECT_EQ(log_, "");
  listener_->UnblockAllBehaviours();
  Run({F});
  EXPECT_EQ(recorder_->updates, 3);
  // Two fingers: the frame is skipped entirely.
  Run({{K::Finger2}, F});
  EXPECT_EQ(recorder_->updates, 3);
}

TEST_F(UserActionListenerTest, RegistryKeepsOnePerClassAndLogsExactMessages) {
  engine::LogCapture capture;
  // A separate string keeps the other recorders' events out of log_, whose text is compared below.
  std::string otherLog;
  auto duplicate = std::make_shared<Recorder>(&otherLog);
  // The first registration wins; the duplicate is refused and leaves it in place.
  listener_->RegisterBehaviour(duplicate);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "This behaviour already exists. Behaviour type: " +
                                                            engine::TypeName<Recorder>()));
  EXPECT_EQ(listener_->GetBehaviour<Recorder>(), recorder_.get());

  // A subclass is a class of its own.
  auto other = std::make_shared<OtherRecorder>(&otherLog);
  listener_->RegisterBehaviour(other);
  EXPECT_TRUE(listener_->HasBehaviourRegistered<OtherRecorder>());
  EXPECT_EQ(listener_->GetBehaviour<OtherRecorder>(), other.get());

  // Unregistering resets the behaviour on its way out, which is the one word in the record.
  listener_->UnregisterBehaviour<Recorder>();
  EXPECT_EQ(log_, "reset");
  EXPECT_FALSE(listener_->HasBehaviourRegistered<Recorder>());

  // Cleared so that the count of 2 below covers just the failed lookup and the failed
  // unregistering.
  capture.Clear();
  EXPECT_EQ(listener_->GetBehaviour<Recorder>(), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "There is no behaviour of type: " + engine::TypeName<Recorder>()));
  listener_->UnregisterBehaviour<Recorder>();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "There is no registered behaviour of type: " + engine::TypeName<Recorder>()));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
  // Blocking an unknown class is silent.
  listener_->BlockBehaviour<Recorder>();
  listener_->UnblockBehaviour<Recorder>();
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
  // The name carries the namespace, so the messages above contain it too.
  EXPECT_EQ(engine::TypeName<Recorder>(), "listener_test::Recorder");
}

}  // namespace listener_test
