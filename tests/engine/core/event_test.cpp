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

}  // namespace
