/*
 * Checks how templates are looked up by class, by runtime type or by path: an answer is kept after
 * the first lookup, a miss included, until the caches are cleared. The caches are static, so the
 * fixture clears them before and after each test.
 */
#include "src/pooling/loader.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "pool_test_classes.h"
#include "support/engine_fixture.h"

namespace {

using namespace pool_test;
using game::Loader;

class LoaderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Loader::ClearAllPreloadElements();
    RegisterTemplates();
  }
  void TearDown() override {
    Loader::ClearAllPreloadElements();
    EngineTest::TearDown();
  }
};

TEST_F(LoaderTest, TemplatesAreLoadedOnceAndCached) {
  TestWall* wall = Loader::LoadTemplate<TestWall>();
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(Loader::LoadTemplate<TestWall>(), wall);
  EXPECT_EQ(Loader::LoadTemplate(typeid(TestWall)), wall);
  EXPECT_FALSE(wall->gameObject().activeInHierarchy()) << "templates never wake";
  EXPECT_EQ(wall->awakes, 0);
  engine::SceneObject* byPath = Loader::LoadTemplate("Tests/TestWall");
  EXPECT_EQ(byPath, &wall->gameObject());
}

TEST_F(LoaderTest, MissingPathIsCachedAsNullWithOneError) {
  engine::LogCapture log;
  EXPECT_EQ(Loader::LoadTemplate<TestMissingTemplate>(), nullptr);
  EXPECT_EQ(Loader::LoadTemplate("Tests/Nowhere"), nullptr);
  // The class and the path lead to the same place but are cached apart, so each logs its own
  // error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't load template: nothing at Tests/Nowhere"));

  // Registered afterwards: the cached miss stands until the caches are cleared.
  engine::Resources::Register("Tests/Nowhere", [](engine::SceneObject& root) { root.AddComponent<TestMissingTemplate>(); });
  EXPECT_EQ(Loader::LoadTemplate<TestMissingTemplate>(), nullptr);
  EXPECT_EQ(Loader::LoadTemplate("Tests/Nowhere"), nullptr);
  // Still 2: a cached miss returns null without logging again.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  Loader::ClearAllPreloadElements();
  EXPECT_NE(Loader::LoadTemplate<TestMissingTemplate>(), nullptr);
  EXPECT_NE(Loader::LoadTemplate("Tests/Nowhere"), nullptr);
  // Registrations survive an engine reset, so this one is removed by hand.
  engine::Resources::Unregister("Tests/Nowhere");
}

TEST_F(LoaderTest, WindowPathIsTheAttributePathFollowedByTheFullClassName) {
  TestView* view = Loader::LoadWindow<TestView>();
  ASSERT_NE(view, nullptr);
  // The attribute path Tests/Windows/View is joined to pool_test::TestView with no separator.
  EXPECT_EQ(view->gameObject().sourceTemplate()->path(), "Tests/Windows/Viewpool_test::TestView");
  EXPECT_EQ(Loader::LoadWindow<TestView>(), view);
}

TEST_F(LoaderTest, TemplateDestroyedByAnEngineResetIsLoadedAgain) {
  TestWall* before = Loader::LoadTemplate<TestWall>();
  ASSERT_NE(before, nullptr);
  // This destroys the cached template, so the loader must notice a dead entry and load anew. The
  // old pointer dangles from here, and the test doesn't compare it with the new one.
  engine::Loop::Reset();
  TestWall* after = Loader::LoadTemplate<TestWall>();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->awakes, 0);
}

}  // namespace
