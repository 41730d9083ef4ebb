/*
 * Checks a component of switches that is reached through static functions. Init stores four module
 * pointers on the first instance and logs an error if there is none. While useTimeScale is set,
 * the component writes its own time scale to the engine on each stepped frame; otherwise it leaves
 * the engine's value alone.
 */
#include "src/core/test_util_functions.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

class TestUtilFunctionsTest : public testing_support::EngineTest {};

TEST_F(TestUtilFunctionsTest, InitStoresTheModulesOnTheFirstInstance) {
  {
    engine::LogCapture log;
    game::TestUtilFunctions::Init(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "no instance yet";
  }
  auto* first = engine::SceneObject::Create("Switches")->AddComponent<game::TestUtilFunctions>();
  engine::SceneObject::Create("Other")->AddComponent<game::TestUtilFunctions>();
  // The interfaces are only declared here: distinct addresses stand in for the modules.
  char modules[4] = {};
  auto* progress = reinterpret_cast<game::IGameProgressController*>(&modules[0]);
  auto* visual = reinterpret_cast<game::IWorldVisualController*>(&modules[1]);
  auto* world = reinterpret_cast<game::IWorldModule*>(&modules[2]);
  auto* bits = reinterpret_cast<game::IBitModule*>(&modules[3]);
  // The made-up pointers may be stored and compared but not followed, since no such objects exist
  // behind them.
  game::TestUtilFunctions::Init(progress, visual, world, bits);
  // A second component is in the scene too; the one added first receives the modules.
  EXPECT_EQ(game::TestUtilFunctions::instance(), first);
  EXPECT_EQ(first->gameProgressController, progress);
  EXPECT_EQ(first->worldVisual, visual);
  EXPECT_EQ(first->worldModule, world);
  EXPECT_EQ(first->bitModule, bits);
}

TEST_F(TestUtilFunctionsTest, TimeScaleIsForcedEveryFrameOnlyWhenAsked) {
  auto* switches = engine::SceneObject::Create("Switches")->AddComponent<game::TestUtilFunctions>();
  switches->encryptData = false;
  // The getter still answers true although the field was just set to false.
  EXPECT_TRUE(game::TestUtilFunctions::EncryptData());
  EXPECT_TRUE(game::TestUtilFunctions::CanCommit());
  EXPECT_FALSE(game::TestUtilFunctions::UseTimeScale());

  engine::Time::SetTimeScale(0.3f);
  Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f) << "the defaults leave the time scale alone";

  switches->useTimeScale = true;
  switches->timeScale = 2.0f;
  Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
  // A value set from outside lasts until the next frame, when 2.0 is written back. Checking a
  // second time tells a write on each frame from a single one.
  engine::Time::SetTimeScale(0.5f);
  Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
}

}  // namespace
