/*
 * Checks world and local conversion, reparenting, activity and sibling order on a small hierarchy.
 * The fixture gives the parent a position, a rotation and a scale that all differ from the
 * defaults, so a conversion that skips a part or applies the parts in the wrong order gives a
 * visibly wrong point. The child starts under that parent as its first child, and tests add
 * further objects beside it.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Compares by component with a tolerance, because the quarter turn goes through sine and cosine
// and leaves small rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    parent_ = SceneObject::Create("Parent");
    parent_->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent_->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1)));
    parent_->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    child_ = SceneObject::Create("Child", &parent_->transform());
  }
  SceneObject* parent_ = nullptr;
  SceneObject* child_ = nullptr;
};

TEST_F(TransformTest, WorldAndLocalConvertBothWays) {
  child_->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  // Scaled by 2, turned a quarter round z, moved by 10 on x.
  ExpectNear(child_->transform().position(), {10.0f, 2.0f, 0.0f});
  // Scaling gives (0, 2, 0), the quarter turn (-2, 0, 0), and the move by 10 gives (8, 0, 0).
  ExpectNear(parent_->transform().TransformPoint({0.0f, 1.0f, 0.0f}), {8.0f, 0.0f, 0.0f});
  ExpectNear(parent_->transform().InverseTransformPoint({8.0f, 0.0f, 0.0f}), {0.0f, 1.0f, 0.0f});
  // A w of 1 makes the matrix apply its translation; with 0 the point would be turned and scaled
  // but not moved.
  glm::vec4 m = parent_->transform().localToWorldMatrix() * glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
  ExpectNear({m.x, m.y, m.z}, {8.0f, 0.0f, 0.0f});

  child_->transform().SetPosition({4.0f, 6.0f, 1.0f});
  ExpectNear(child_->transform().position(), {4.0f, 6.0f, 1.0f});
  ExpectNear(child_->transform().lossyScale(), {2.0f, 2.0f, 2.0f});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  SceneObject* loose = SceneObject::Create("Loose");
  loose->transform().SetLocalPosition({12.0f, 4.0f, 0.0f});
  loose->transform().SetParent(&parent_->transform(), true);
  ExpectNear(loose->transform().position(), {12.0f, 4.0f, 0.0f});
  // The parent's scale of 2 is divided out, so the object keeps its world size of 1.
  ExpectNear(loose->transform().localScale(), {0.5f, 0.5f, 0.5f});
  EXPECT_EQ(parent_->transform().GetChild(1), &loose->transform());

  loose->transform().SetParent(nullptr, false);
  EXPECT_EQ(loose->transform().parent(), nullptr);
  // These are the values worked out when it was attached: (12, 4) less 10 on x is (2, 4), turned
  // back a quarter is (4, -2), and halved is (2, -1).
  ExpectNear(loose->transform().position(), {2.0f, -1.0f, 0.0f});  // local values kept

  SceneObject* other = SceneObject::Create("Other");
  other->transform().SetLocalPosition({1.0f, 1.0f, 1.0f});
  other->transform().SetParent(&parent_->transform(), false);
  ExpectNear(other->transform().localPosition(), {1.0f, 1.0f, 1.0f});
}

TEST_F(TransformTest, ReparentingUpdatesActivityAndRefusesCycles) {
  SceneObject* hidden = SceneObject::Create("Hidden");
  hidden->SetActive(false);
  // The child's own active flag is untouched; it goes inactive through its new parent and comes
  // back with the old one.
  child_->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(child_->activeInHierarchy());
  EXPECT_EQ(parent_->transform().childCount(), 0u);
  child_->transform().SetParent(&parent_->transform());
  EXPECT_TRUE(child_->activeInHierarchy());

  engine::LogCapture log;
  // The child is already below the parent, so this would close a loop. The call is refused with
  // one error and the parent stays a root.
  parent_->transform().SetParent(&child_->transform());
  EXPECT_EQ(parent_->transform().parent(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(TransformTest, SiblingOrder) {
  SceneObject* second = SceneObject::Create("Second", &parent_->transform());
  EXPECT_EQ(child_->transform().GetSiblingIndex(), 0u);
  // Moving the child to the end shifts the second object down to index 0.
  child_->transform().SetAsLastSibling();
  EXPECT_EQ(parent_->transform().GetChild(0), &second->transform());
  EXPECT_EQ(child_->transform().GetSiblingIndex(), 1u);
}

}  // namespace
