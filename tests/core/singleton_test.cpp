/*
 * Checks two component bases that find their own instance, using probes that count Init calls.
 * Instance looks for an active component, initialises it and remembers it; after the object is
 * destroyed or Reset is called, the next request searches again. The second base also keeps its
 * object alive through a scene load. The remembered instance is static, so SetUp resets both probe
 * types.
 */
#include "src/core/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

struct SceneProbe : game::Singleton<SceneProbe> {
  int inits = 0;
  void Init() override { ++inits; }
};
struct KeptProbe : game::SingletonDontDestroy<KeptProbe> {
  int inits = 0;
  void Init() override { ++inits; }
};

class SingletonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneProbe::Reset();
    KeptProbe::Reset();
  }
};

TEST_F(SingletonTest, FindsLazilyInitsOnceAndFindsAgainAfterDestroy) {
  EXPECT_EQ(SceneProbe::Instance(), nullptr) << "Instance never creates";
  auto* inactive = engine::SceneObject::Create("Inactive");
  inactive->SetActive(false);
  inactive->AddComponent<SceneProbe>();
  EXPECT_EQ(SceneProbe::Instance(), nullptr) << "only active components count";

  auto* first = engine::SceneObject::Create("First")->AddComponent<SceneProbe>();
  auto* second = engine::SceneObject::Create("Second")->AddComponent<SceneProbe>();
  // Two components are active and the first one is chosen. Asking twice must return the same one
  // without a second Init.
  EXPECT_EQ(SceneProbe::Instance(), first);
  EXPECT_EQ(SceneProbe::Instance(), first);
  EXPECT_EQ(first->inits, 1);

  // Destroyed at once, so the very next request already has to move on to the other component.
  engine::DestroyImmediate(&first->gameObject());
  EXPECT_EQ(SceneProbe::Instance(), second);
  EXPECT_EQ(second->inits, 1);

  SceneProbe::Reset();
  EXPECT_EQ(SceneProbe::Instance(), second);
  EXPECT_EQ(second->inits, 2) << "a reset instance is found and initialised again";
}

TEST_F(SingletonTest, DontDestroyVariantSurvivesASceneLoadWithItsRoot) {
  engine::SceneLoader::Register("Next", [](engine::Scene&) {});
  engine::SceneLoader::Register("Plain", [](engine::Scene&) {});
  auto* root = engine::SceneObject::Create("Root");
  // The component sits on a child, so its parent has to survive the load as well.
  auto* kept = engine::SceneObject::Create("Child", &root->transform())->AddComponent<KeptProbe>();
  auto* plain = engine::SceneObject::Create("Plain")->AddComponent<SceneProbe>();
  // Handles can still be tested after the load, when the raw pointer to the plain component would
  // dangle.
  engine::Handle<KeptProbe> keptHandle(kept);
  engine::Handle<SceneProbe> plainHandle(plain);
  ASSERT_EQ(KeptProbe::Instance(), kept);
  ASSERT_EQ(SceneProbe::Instance(), plain);

  engine::SceneLoader::Load("Next");
  EXPECT_TRUE(keptHandle);
  EXPECT_FALSE(plainHandle);
  EXPECT_EQ(KeptProbe::Instance(), kept);
  EXPECT_EQ(kept->inits, 1);
  EXPECT_EQ(SceneProbe::Instance(), nullptr);
}

}  // namespace
