#include <gtest/gtest.h>

#include "src/core/main_constants.h"

namespace {

TEST(MainConstantsTest, DerivedBoundsFollowTheGeometry) {
  using game::MainConstants;
  EXPECT_EQ(MainConstants::PlayerBoundsPosition, engine::Vector2(-3.0f, 3.0f));
  EXPECT_EQ(MainConstants::DoorBounds, engine::Vector2(0.5f, 5.5f));
  EXPECT_EQ(MainConstants::ObstacleBounds, engine::Vector2(0.0f, 6.0f));
  // A door at the right-most bound still ends inside the corridor.
  EXPECT_LE(MainConstants::DoorBounds.y + MainConstants::WallWidth, MainConstants::LevelWidth);
}

}  // namespace
