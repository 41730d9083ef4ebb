#include "engine/core/reset_on_restart.h"

#include <gtest/gtest.h>

#include "engine/core/loop.h"

namespace {

int g_resets = 0;
const engine::ResetOnRestart kCounted{[] { ++g_resets; }};

TEST(ResetOnRestartTest, ARegisteredResetRunsAtEveryRestartAndEngineReset) {
  const int before = g_resets;
  engine::ResetOnRestart::All();
  EXPECT_EQ(g_resets, before + 1);
  engine::Loop::Reset();
  EXPECT_EQ(g_resets, before + 2);
}

}  // namespace
