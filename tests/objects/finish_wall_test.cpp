/*
 * Checks how the finish wall places its breakable door under the player, how it bursts, and how
 * its pieces return to their pools. Move and Blow both take the player's world X, and the wall
 * turns it into a local position for the door and stretches the two solid pieces over the rest of
 * its 8 units. Destroy ends each use and lets the next wall be built from the same objects.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "objects/level_objects_fixture.h"
#include "src/objects/broken_wall_door.h"
#include "src/objects/finish_wall.h"
#include "src/objects/wall_finish_door.h"
#include "src/objects/wall_finish_obstacle.h"

namespace {

using game::FinishWall;
using level_objects_test::LevelObjectsTest;

struct Span {
  float left, width;
};

// The left edge comes from the transform and the width from the piece's record, so the comparison
// covers both places where the layout is kept.
Span Of(const game::WallPart* part) {
  return {part->transform().localPosition().x, part->GetPartData()->width};
}

struct FinishCase {
  const char* what;
  bool move;
  float playerX;
  Span left, door, right;
};

class FinishWallTest : public LevelObjectsTest {};

// The door's left edge is the player's X + 4 - 1, held within [0, 6]. X = 0 gives 3, X = 3.5 gives
// 6.5 and is held at 6, and X = -3.5 gives -0.5 and is held at 0.
TEST_F(FinishWallTest, BreakablePieceIsCentredOnThePlayerWhereTheWallAllows) {
  const FinishCase cases[] = {
      {"fresh", false, 0.0f, {0, 0}, {0, 2}, {2, 6}},
      {"player at 0", true, 0.0f, {0, 3}, {3, 2}, {5, 3}},
      {"player at 3.5", true, 3.5f, {0, 6}, {6, 2}, {8, 0}},
      {"player at -3.5", true, -3.5f, {0, 0}, {0, 2}, {2, 6}},
  };
  for (const FinishCase& c : cases) {
    auto* wall = game::ObjectCreator::CreateFromTemplate<FinishWall>(&level_->transform());
    wall->Init();
    if (c.move) wall->Move(c.playerX);
    const Span spans[] = {Of(wall->leftObstacle()), Of(wall->door()), Of(wall->rightObstacle())};
    const Span expected[] = {c.left, c.door, c.right};
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(spans[i].left, expected[i].left) << c.what << " piece " << i;
      EXPECT_FLOAT_EQ(spans[i].width, expected[i].width) << c.what << " piece " << i;
    }
    // Solid pieces are stretched, never switched off; the door keeps its width.
    EXPECT_FLOAT_EQ(wall->rightObstacle()->transform().localScale().x, c.right.width) << c.what;
    // This holds even where the left piece has width 0, as in the fresh wall.
    EXPECT_TRUE(wall->leftObstacle()->gameObject().activeSelf()) << c.what;
    EXPECT_FLOAT_EQ(wall->door()->transform().localScale().x, 1.0f) << c.what;
    wall->Destroy();
  }
}

TEST_F(FinishWallTest, BurstAtThePlayerThenEveryPieceGoesBackToItsSmallPool) {
  auto* wall = game::ObjectCreator::CreateFromTemplate<FinishWall>(&level_->transform());
  wall->Init();
  game::WallFinishDoor* door = wall->door();
  wall->Blow(105.0f, 1.0f);
  // 1 + 4 - 1 = 4: the blow moves the door under the player by itself, without an earlier Move.
  EXPECT_FLOAT_EQ(Of(door).left, 4.0f);
  EXPECT_FALSE(door->_renderer->gameObject().activeSelf());
  auto* broken = door->gameObject().GetComponentInChildren<game::BrokenWallDoor>(false);
  ASSERT_NE(broken, nullptr);
  // The break runs at the blow speed divided by 70, and 105 / 70 = 1.5.
  EXPECT_FLOAT_EQ(broken->_animator->speed(), 1.5f);
  EXPECT_TRUE(door->_blowEffect->isPlaying());

  wall->Destroy();
  EXPECT_EQ(IdleScene(typeid(FinishWall)), 1u);
  EXPECT_EQ(IdleScene(typeid(game::WallFinishDoor)), 1u);
  EXPECT_EQ(IdleScene(typeid(game::WallFinishObstacle)), 2u);
  // The door's own mesh was hidden by the burst and must be visible again before the door is
  // reused.
  EXPECT_TRUE(door->_renderer->gameObject().activeSelf());

  // The next level's finish wall is made of the very same pieces.
  auto* again = game::ObjectCreator::CreateFromTemplate<FinishWall>(&level_->transform());
  again->Init();
  EXPECT_EQ(again, wall);
  EXPECT_EQ(again->door(), door);
  // The broken door was a pooled child of this door. It must be gone, or the reused door would
  // still carry its old fragments.
  EXPECT_EQ(door->childPooledObjectCount(), 0u);
  EXPECT_EQ(IdleScene(typeid(game::WallFinishObstacle)), 0u);
}

}  // namespace
