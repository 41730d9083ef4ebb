/*
 * Checks the component's shortcuts to its object: the cached transform, reparenting and switching
 * active. Reparenting does two things at once, keeping the place in the world and handing the new
 * parent's layer down the whole subtree.
 */
#include "src/core/component_ext.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

class ComponentExtTest : public testing_support::EngineTest {};

TEST_F(ComponentExtTest, CachedTransformIsTheObjectsTransform) {
  auto* object = engine::SceneObject::Create("Object");
  auto* ext = object->AddComponent<game::ComponentExt>();
  EXPECT_EQ(ext->cachedTransform(), &object->transform());
  EXPECT_EQ(ext->cachedTransform(), ext->cachedTransform());
}

TEST_F(ComponentExtTest, SetParentKeepsWorldPlacementAndSetsTheLayerOfAllDescendants) {
  auto* parent = engine::SceneObject::Create("Parent");
  // Only the parent gets layer 5; the objects below it are created without one, so finding 5 on
  // them later means SetParent passed it on.
  parent->SetLayer(5);
  parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
  auto* object = engine::SceneObject::Create("Object");
  object->transform().SetPosition({1.0f, 2.0f, 3.0f});
  auto* child = engine::SceneObject::Create("Child", &object->transform());
  // A second level of children shows that the layer reaches all descendants and not just the
  // direct ones.
  auto* grandChild = engine::SceneObject::Create("GrandChild", &child->transform());
  auto* ext = object->AddComponent<game::ComponentExt>();

  ext->SetParent(&parent->transform());
  EXPECT_EQ(object->transform().parent(), &parent->transform());
  EXPECT_FLOAT_EQ(object->transform().position().x, 1.0f);
  // The object stays at world x = 1 under a parent at x = 10, so its local x becomes 1 - 10 = -9.
  EXPECT_FLOAT_EQ(object->transform().localPosition().x, -9.0f);
  EXPECT_EQ(object->layer(), 5);
  EXPECT_EQ(child->layer(), 5);
  EXPECT_EQ(grandChild->layer(), 5);
  EXPECT_EQ(parent->layer(), 5);

  ext->SetActive(false);
  EXPECT_FALSE(object->activeSelf());
  ext->SetActive(true);
  // The grandchild was never switched itself; it is active again because its ancestor is.
  EXPECT_TRUE(grandChild->activeInHierarchy());
}

}  // namespace
