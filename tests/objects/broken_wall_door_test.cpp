/*
 * Plays the break animation of a pooled broken door and checks its fragments before, during and
 * after it. A copy is used in the order take, Init with a material, Animate with a speed, Destroy.
 * Destroy gives the copy back to its pool, so the main concern is that a second use starts again
 * from whole, visible fragments.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "objects/level_objects_fixture.h"
#include "src/objects/broken_wall_door.h"

namespace {

using game::BrokenWallDoor;
using level_objects_test::LevelObjectsTest;

class BrokenWallDoorTest : public LevelObjectsTest {
 protected:
  BrokenWallDoor* Take() { return game::ObjectCreator::CreateFromTemplate<BrokenWallDoor>(&level_->transform()); }
};

TEST_F(BrokenWallDoorTest, ReusedCopyPlaysTheBreakAgainWithTheNewMaterial) {
  auto first = std::make_shared<engine::Material>("first");
  auto second = std::make_shared<engine::Material>("second");
  BrokenWallDoor* broken = Take();
  // Guards the fixed indexes into _renderer that follow.
  ASSERT_GE(broken->_renderer.size(), 4u);
  engine::MeshRenderer* fragment = broken->_renderer[0];
  // Taken before the animation starts, as the reference for both the flight and the later return.
  const engine::Vector3 start = fragment->transform().localPosition();
  broken->Init(first);
  broken->Animate(1.0f);
  Step(10);
  EXPECT_NE(fragment->transform().localPosition(), start) << "fragments fly apart";
  EXPECT_NE(fragment->transform().localRotation(), engine::IdentityRotation()) << "and spin";
  Step(60);
  EXPECT_TRUE(broken->_animator->GetCurrentAnimatorStateInfo().finished);
  EXPECT_FALSE(fragment->gameObject().activeSelf()) << "and are gone at the end";
  broken->Destroy();

  // First in, first out: the four idle ones come first.
  BrokenWallDoor* again = nullptr;
  // The copy just given back is behind the four idle ones, so the fifth Take should return it. The
  // limit of 5 ends the loop if it never turns up.
  for (int i = 0; i < 5 && again != broken; ++i) again = Take();
  ASSERT_EQ(again, broken);
  again->Init(second);
  again->Animate(1.5f);
  Step();
  EXPECT_FLOAT_EQ(again->_animator->speed(), 1.5f);
  EXPECT_EQ(again->_animator->GetCurrentAnimatorStateInfo().name, "Break");
  EXPECT_FALSE(again->_animator->GetCurrentAnimatorStateInfo().finished);
  // The first run left at least one fragment switched off and all of them were given the first
  // material, so both have to be renewed on reuse.
  for (engine::MeshRenderer* r : again->_renderer) {
    EXPECT_EQ(r->sharedMaterial(), second);
    EXPECT_TRUE(r->gameObject().activeSelf());
  }
  // One frame into the second run the fragment has already moved a little, hence the wide
  // tolerance.
  EXPECT_NEAR(glm::length(fragment->transform().localPosition() - start), 0.0f, 0.5f) << "back near its start";
}

TEST_F(BrokenWallDoorTest, FreshCopyHoldsStillUntilAnimated) {
  BrokenWallDoor* broken = Take();
  const engine::Vector3 start = broken->_renderer[1]->transform().localPosition();
  // Neither Init nor Animate has been called, so 30 frames must leave the pose untouched.
  Step(30);
  EXPECT_EQ(broken->_renderer[1]->transform().localPosition(), start);
  EXPECT_NE(broken->_animator->GetCurrentAnimatorStateInfo().name, "Break");
}

}  // namespace
