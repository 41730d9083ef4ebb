/*
 * Checks a line's point list, its world and local positions and its colour blend, all on one
 * object placed at x = 10.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using LineRendererTest = testing_support::EngineTest;

TEST_F(LineRendererTest, CountPositionsAndSpaces) {
  auto* object = engine::SceneObject::Create("Trail");
  object->transform().SetPosition({10.0f, 0.0f, 0.0f});
  auto* line = object->AddComponent<engine::LineRenderer>();
  const std::vector<engine::Vector3> points{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  line->SetPositions(points);
  ASSERT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->GetPosition(2), engine::Vector3(3, 0, 0));

  // Shrinking and growing again does not bring old points back.
  line->SetPositionCount(1);
  line->SetPositionCount(3);
  EXPECT_EQ(line->GetPosition(1), engine::Vector3(0.0f));
  line->SetPosition(5, {9, 9, 9});  // out of range: ignored
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->GetPosition(5), engine::Vector3(0.0f));

  // World space is the default, so the point comes back as stored. With it off the point is
  // relative to the object: 10 + 1 = 11.
  EXPECT_EQ(line->WorldPosition(0), engine::Vector3(1, 0, 0));
  line->SetUseWorldSpace(false);
  EXPECT_EQ(line->WorldPosition(0), engine::Vector3(11, 0, 0));

  line->SetStartColor({1, 1, 1, 0.8f});
  line->SetEndColor({1, 1, 1, 0.0f});
  // Halfway along, alpha is midway between the ends: (0.8 + 0.0) / 2 = 0.4.
  EXPECT_FLOAT_EQ(line->ColorAt(0.5f).a, 0.4f);
}

}  // namespace
