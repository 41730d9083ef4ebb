/*
 * Checks that rotation keys are blended as angles for each axis and not as orientations. The
 * animator is moved by hand with Advance, so the clip times are exact, and the resulting local
 * rotations are compared with quaternions built from the expected angles. Comparisons with a built
 * quaternion take the absolute dot product, because q and -q are the same rotation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "support/engine_fixture.h"

namespace {

class AnimationRotationTest : public testing_support::EngineTest {};

// Angles blend per axis, so a key past 360 degrees spins that far rather than taking the short
// way round.
TEST_F(AnimationRotationTest, RotationKeysBlendTheirAnglesAndSpinPastAFullTurn) {
  auto* root = engine::SceneObject::Create("Root");
  auto* part = engine::SceneObject::Create("Part", &root->transform());
  auto clip = std::make_shared<engine::AnimationClip>("Spin", 1.0f, false);
  // As an orientation 540 degrees equals 180, so the short way round would be at 45 degrees after
  // a quarter of the clip, not at 135.
  clip->AddRotationKey("Part", 0.0f, {0.0f, 0.0f, 0.0f}).AddRotationKey("Part", 1.0f, {0.0f, 0.0f, 540.0f});
  auto* animator = root->AddComponent<engine::Animator>();
  animator->AddState("Spin", clip);
  animator->Play("Spin");

  const float steps[] = {0.25f, 0.25f, 0.5f};
  const float degrees[] = {135.0f, 270.0f, 540.0f};
  for (int i = 0; i < 3; ++i) {
    animator->Advance(steps[i]);
    const engine::Quaternion expected = glm::angleAxis(glm::radians(degrees[i]), engine::Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(std::abs(glm::dot(part->transform().localRotation(), expected)), 1.0f, 1e-5f) << degrees[i];
  }
}

// Pieces with the same spin keys turn alike; one whose twin is gone, or held back by its own
// active key, still turns by itself.
TEST_F(AnimationRotationTest, PiecesWithTheSameKeysTurnAloneToo) {
  auto* root = engine::SceneObject::Create("Root");
  auto clip = std::make_shared<engine::AnimationClip>("Spin", 1.0f, false);
  for (const char* name : {"A", "B", "C"}) {
    engine::SceneObject::Create(name, &root->transform());
    // The three pieces get identical keys, so their results can be compared with exact equality.
    clip->AddRotationKey(name, 0.0f, {0.0f, 0.0f, 0.0f}).AddRotationKey(name, 1.0f, {90.0f, 45.0f, 270.0f});
  }
  auto* animator = root->AddComponent<engine::Animator>();
  animator->AddState("Spin", clip);
  animator->Play("Spin");
  auto rotationOf = [root](size_t child) { return root->transform().GetChild(child)->localRotation(); };
  auto expectTurned = [](const engine::Quaternion& q, const engine::Vector3& degrees) {
    EXPECT_NEAR(std::abs(glm::dot(q, engine::Quaternion(glm::radians(degrees)))), 1.0f, 1e-6f);
  };

  animator->Advance(0.5f);
  // Half of 90, 45 and 270 degrees.
  expectTurned(rotationOf(0), {45.0f, 22.5f, 135.0f});
  EXPECT_EQ(rotationOf(1), rotationOf(0));
  EXPECT_EQ(rotationOf(2), rotationOf(0));

  // With the first piece gone the indices move down: child 0 is now B and child 1 is C.
  engine::DestroyImmediate(&root->transform().GetChild(0)->gameObject());
  animator->Advance(0.25f);
  // The clip stands at 0.75 s, and three quarters of 90, 45 and 270 are 67.5, 33.75 and 202.5.
  expectTurned(rotationOf(0), {67.5f, 33.75f, 202.5f});
  EXPECT_EQ(rotationOf(1), rotationOf(0));
}

}  // namespace
