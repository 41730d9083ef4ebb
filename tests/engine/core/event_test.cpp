#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace {

TEST(EventTest, SubscribingWhileRaisingJoinsFromTheNextRaise) {
  engine::Event<int> event;
  std::vector<std::string> calls;
  // Enough subscriptions from inside the raise to force the list to grow under the running one.
  event += [&](int v) {
    calls.push_back("first " + std::to_string(v));
    for (int i = 0; i < 32; ++i) event += [&calls](int) { calls.push_back("late"); };
  };
  event.Invoke(1);
  EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
  EXPECT_EQ(event.size(), 33u);
  calls.clear();
  event.Invoke(2);
  ASSERT_EQ(calls.size(), 33u);
  EXPECT_EQ(calls.front(), "first 2");
  EXPECT_EQ(calls.back(), "late");
}

TEST(EventTest, ConnectedCallbackStaysAsLongAsItsSubscription) {
  engine::Event<int> event;
  std::vector<int> calls;
  event += [&](int v) { calls.push_back(v); };
  {
    engine::Subscription scoped = event.Connect([&](int v) { calls.push_back(10 * v); });
    EXPECT_EQ(event.size(), 2u);
    event.Invoke(1);
    engine::Subscription moved = std::move(scoped);
    EXPECT_FALSE(scoped.active());
    EXPECT_EQ(event.size(), 2u);
  }
  EXPECT_EQ(event.size(), 1u);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));

  // Outliving its event, or its event's Clear, a subscription does nothing.
  engine::Subscription late;
  {
    engine::Event<> gone;
    late = gone.Connect([] {});
    gone.Clear();
  }
  late.Reset();
  EXPECT_FALSE(late.active());
}

TEST(EventTest, UnsubscribingWhileRaisingSkipsTheRestOfThatRaise) {
  engine::Event<> event;
  std::vector<std::string> calls;
  engine::Subscription second;
  engine::Subscription self;
  // The first removes the second; the third removes itself while it runs.
  engine::Subscription first = event.Connect([&] {
    calls.push_back("first");
    second.Reset();
  });
  second = event.Connect([&] { calls.push_back("second"); });
  self = event.Connect([&] {
    calls.push_back("self");
    self.Reset();
  });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
  EXPECT_EQ(event.size(), 1u);
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "first"}));
}

// A callback that destroys the event's owner ends the raise; the rest is never called, and
// the subscriptions outlive the event harmlessly.
TEST(EventTest, CallbackMayDestroyTheEventThatRaisesIt) {
  struct Owner {
    engine::Event<int> changed;
  };
  auto* owner = new Owner();
  std::vector<int> calls;
  owner->changed += [&](int v) {
    calls.push_back(v);
    delete owner;
  };
  engine::Subscription after = owner->changed.Connect([&](int v) { calls.push_back(10 * v); });
  owner->changed.Invoke(1);
  EXPECT_EQ(calls, std::vector<int>{1});
  after.Reset();
  EXPECT_FALSE(after.active());
}

}  // namespace
