/*
 * Builds walls from pooled pieces and checks their layout, movement, breaking and return to the
 * pools. Build makes a record and a wall from it; the door's position in that record then drives
 * the two obstacles, which fill the 8-unit wall on both sides of the 2-unit door. An obstacle
 * consists of a left piece, a hole and a right piece, and the hole stays hidden until a hit opens
 * it. Positions are wall-local, while the X of a hit is the player's world X, which is 4 less.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "objects/level_objects_fixture.h"
#include "src/content/level_materials.h"
#include "src/level/level_wall_obstacle.h"
#include "src/objects/broken_wall_door.h"
#include "src/objects/broken_wall_door_second.h"
#include "src/objects/wall.h"
#include "src/objects/wall_door.h"
#include "src/objects/wall_obstacle.h"
#include "src/objects/wall_obstacle_part.h"
#include "src/visuals/color_controller.h"

namespace {

using game::GameDirection;
using game::Wall;
using game::WallObstacle;
using game::WallObstaclePart;
using level_objects_test::LevelObjectsTest;

// What a piece shows, in wall-local X.
struct Extent {
  float left;
  float width;
  bool shown;
};

// The horizontal scale can stand for the width because the meshes are one unit wide with their
// origin at the left edge.
Extent Of(const WallObstaclePart* part) {
  const engine::Transform& t = part->transform();
  // Relative to the wall: obstacles sit at the wall's origin.
  return {t.localPosition().x, t.localScale().x, part->gameObject().activeSelf()};
}

// The width of a hidden piece is not compared, but its left edge still is.
void ExpectExtent(const WallObstaclePart* part, Extent expected, const char* which) {
  const Extent got = Of(part);
  EXPECT_NEAR(got.left, expected.left, 1e-4f) << which;
  if (expected.shown) {
    EXPECT_NEAR(got.width, expected.width, 1e-4f) << which;
  }
  EXPECT_EQ(got.shown, expected.shown) << which;
}

// The three pieces of an obstacle lie side by side and cover exactly [from, to].
void ExpectCovers(const WallObstacle* obstacle, float from, float to) {
  // x is the point covered so far. Each shown piece must start there and moves it to its own right
  // edge, so a gap or an overlap fails at the piece that causes it.
  float x = from;
  for (const WallObstaclePart* part : {obstacle->leftPart(), obstacle->holePart(), obstacle->rightPart()}) {
    const Extent e = Of(part);
    if (!e.shown) continue;
    EXPECT_NEAR(e.left, x, 1e-4f);
    x = e.left + e.width;
  }
  EXPECT_NEAR(x, to, 1e-4f) << "obstacle [" << from << ", " << to << "]";
}

class WallTest : public LevelObjectsTest {
 protected:
  Wall* Build(float doorPosition, game::WallSettings settings = {}) {
    // records_ shares ownership of the record, so it outlives the wall's Destroy and goes back to
    // its pool no earlier than records_ is cleared.
    records_.push_back(NewWallRecord(doorPosition, settings));
    Wall* wall = game::ObjectCreator::CreateFromTemplate<Wall>(&level_->transform());
    wall->Init(records_.back());
    return wall;
  }
  static float DoorX(const Wall* wall) { return wall->door()->transform().localPosition().x; }

  std::vector<std::shared_ptr<game::WallData>> records_;
};

TEST_F(WallTest, DoorSitsAtItsRecordBetweenObstaclesThatFillTheRest) {
  // The two ends of the door's travel and a point in between.
  for (float p : {0.5f, 3.0f, 5.5f}) {
    Wall* wall = Build(p);
    EXPECT_FLOAT_EQ(DoorX(wall), p);
    // The authored meshes have their origin at the left edge.
    EXPECT_NEAR(wall->door()->_renderer->worldCenter().x, p + 1.0f, 1e-4f);
    const WallObstacle* left = wall->leftObstacle();
    ExpectExtent(left->holePart(), {0.0f, 0.0f, false}, "left hole");
    ExpectExtent(left->leftPart(), {0.0f, 0.0f, false}, "left of left hole");
    // An unhit obstacle is drawn by its right piece alone, stretched over the full length.
    ExpectExtent(left->rightPart(), {0.0f, p, true}, "left obstacle");
    EXPECT_NEAR(left->rightPart()->_renderer->worldCenter().x, p * 0.5f, 1e-4f);
    const WallObstacle* right = wall->rightObstacle();
    ExpectExtent(right->holePart(), {p + 2.0f, 0.0f, false}, "right hole");
    // For p = 3 the door ends at 5, so the right obstacle starts there and is 3 wide.
    ExpectExtent(right->rightPart(), {p + 2.0f, 8.0f - (p + 2.0f), true}, "right obstacle");
    wall->Destroy();
  }
}

struct MoveCase {
  float from;
  GameDirection direction;
  float distance;
  float to;
  GameDirection then;
};

// The door travels between 0.5 and 5.5, so a full round trip is 10 units. From 0.6 going left by
// 0.3 it uses 0.1 to reach the bound and 0.2 to come back, ending at 0.7. From 3 going right by 12
// it uses 2.5 up, 5 down and 4.5 up, ending at 5. A distance of 31 is three round trips plus 1.
TEST_F(WallTest, DoorMovesAsATriangleWaveBetweenTheBounds) {
  const MoveCase cases[] = {
      {0.6f, GameDirection::Left, 0.3f, 0.7f, GameDirection::Right},
      {5.4f, GameDirection::Right, 0.3f, 5.3f, GameDirection::Left},
      {3.0f, GameDirection::Left, 2.5f, 0.5f, GameDirection::Left},  // exactly on the bound: no turn
      {3.0f, GameDirection::Right, 12.0f, 5.0f, GameDirection::Right},  // catch-up: two turns
      {3.0f, GameDirection::Right, 31.0f, 4.0f, GameDirection::Right},  // six turns
      {2.0f, GameDirection::Left, 8.0f, 4.0f, GameDirection::Left},
  };
  for (const MoveCase& c : cases) {
    game::WallSettings settings;
    settings.movingDirection = c.direction;
    Wall* wall = Build(c.from, settings);
    wall->Move(c.distance);
    EXPECT_NEAR(DoorX(wall), c.to, 1e-4f) << c.from << " by " << c.distance;
    EXPECT_EQ(wall->movingDirection(), c.then) << c.from << " by " << c.distance;
    // The record and the obstacles follow the door.
    EXPECT_NEAR(wall->GetData()->doorData->position, c.to, 1e-4f);
    // With the door at 0.7 the obstacles must cover [0, 0.7] and [2.7, 8], so the wall has no
    // opening beside the door.
    ExpectCovers(wall->leftObstacle(), 0.0f, c.to);
    ExpectCovers(wall->rightObstacle(), c.to + 2.0f, 8.0f);
    // The record's own direction is the generator's and stays.
    EXPECT_EQ(wall->GetData()->settings.movingDirection, c.direction);
    wall->Destroy();
  }
}

TEST_F(WallTest, MovingWallSlidesEveryFrameAndOneCatchUpStepLandsInPhase) {
  game::WallSettings settings;
  settings.isMoving = true;
  settings.movingSpeed = 4.0f;
  settings.movingDirection = GameDirection::Right;
  Wall* sliding = Build(3.0f, settings);
  // Build takes the settings by value, so this change does not reach the wall that is already
  // sliding.
  settings.isMoving = false;  // moved only by hand
  Wall* caughtUp = Build(3.0f, settings);
  const int frames = 200;  // 13.3 units: well past two turns
  Step(frames);
  // The same distance in one call: 4 units per second over 200 frames of 1/60 s is 13.33. A wall
  // that catches up late must end where one that moved all the time is.
  caughtUp->Move(4.0f * frames * backend_.frameTime());
  // The tolerance is wider than elsewhere because 200 small steps add up rounding errors.
  EXPECT_NEAR(DoorX(sliding), DoorX(caughtUp), 1e-3f);
  EXPECT_EQ(sliding->movingDirection(), caughtUp->movingDirection());
  // 3 + 13.33 to the right: up to 5.5, back to 0.5, up to 5.5 and 0.83 back.
  EXPECT_NEAR(DoorX(caughtUp), 4.6667f, 1e-3f);
  EXPECT_EQ(caughtUp->movingDirection(), GameDirection::Left);
}

struct HitCase {
  float door;
  bool rightSide;
  float playerX;
  Extent left, hole, right;
};

// The hole's left edge is the player's X + 4 - 1, held so that the 2-unit hole stays inside the
// obstacle. For the obstacle [3, 8], X = 2 gives 5, while for [0, 3], X = -3.5 gives -0.5 and is
// held at 0.
TEST_F(WallTest, ObstacleHitOpensADoorWideHoleCentredOnThePlayerInsideTheObstacle) {
  const HitCase cases[] = {
      // Obstacle [0, 3]: a hit at X = 0 wants [3, 5] and is held at [1, 3].
      {3.0f, false, 0.0f, {0.0f, 1.0f, true}, {1.0f, 2.0f, true}, {3.0f, 0.0f, false}},
      // Obstacle [0, 3]: far left is held at the wall's edge.
      {3.0f, false, -3.5f, {0.0f, 0.0f, false}, {0.0f, 2.0f, true}, {2.0f, 1.0f, true}},
      // Obstacle [3, 8]: a hit at X = 0 opens [3, 5].
      {1.0f, true, 0.0f, {3.0f, 0.0f, false}, {3.0f, 2.0f, true}, {5.0f, 3.0f, true}},
      // Obstacle [3, 8]: a hit at X = 2 opens [5, 7].
      {1.0f, true, 2.0f, {3.0f, 2.0f, true}, {5.0f, 2.0f, true}, {7.0f, 1.0f, true}},
  };
  for (const HitCase& c : cases) {
    Wall* wall = Build(c.door);
    WallObstacle* obstacle = c.rightSide ? wall->rightObstacle() : wall->leftObstacle();
    // An obstacle's Move takes the player's X and opens the hole, whereas the wall's Move takes a
    // distance to travel.
    obstacle->Move(c.playerX);
    ExpectExtent(obstacle->leftPart(), c.left, "left piece");
    ExpectExtent(obstacle->holePart(), c.hole, "hole");
    ExpectExtent(obstacle->rightPart(), c.right, "right piece");
    // Per-frame refresh keeps it so.
    Step();
    ExpectExtent(obstacle->holePart(), c.hole, "hole after a frame");
    wall->Destroy();
  }
}

TEST_F(WallTest, HoleIsPushedAlongWhenAMovingDoorShrinksItsObstacle) {
  game::WallSettings settings;
  settings.movingDirection = GameDirection::Right;
  Wall* wall = Build(1.0f, settings);
  // The hit asks for -1 + 4 - 1 = 2, which lies under the door, so the hole is held at the
  // obstacle's start.
  wall->rightObstacle()->Move(-1.0f);  // obstacle [3, 8], hole [3, 5]
  ExpectExtent(wall->rightObstacle()->holePart(), {3.0f, 2.0f, true}, "hole");
  // The door goes from 1 to 3 and ends at 5. The hole at [3, 5] would now be outside its obstacle,
  // so it is pushed to [5, 7] and keeps its width at the expense of the right piece.
  wall->Move(2.0f);  // obstacle [5, 8]
  ExpectExtent(wall->rightObstacle()->leftPart(), {5.0f, 0.0f, false}, "left piece");
  ExpectExtent(wall->rightObstacle()->holePart(), {5.0f, 2.0f, true}, "pushed hole");
  ExpectExtent(wall->rightObstacle()->rightPart(), {7.0f, 1.0f, true}, "right piece");
  wall->Move(0.5f);  // obstacle [5.5, 8]
  ExpectExtent(wall->rightObstacle()->holePart(), {5.5f, 2.0f, true}, "pushed again");
  ExpectExtent(wall->rightObstacle()->rightPart(), {7.5f, 0.5f, true}, "right piece");
}

TEST_F(WallTest, BlownDoorBurstsInThePlayerColourAndBreaksAtTheSpeedRatio) {
  // The colour is static and shared by all tests, so it is set back at the end of this one.
  game::ColorController::PlayerColor = engine::Color(0.2f, 0.9f, 0.4f, 1.0f);
  const float speeds[] = {70.0f, 105.0f};
  const float rates[] = {1.0f, 1.5f};
  for (int i = 0; i < 2; ++i) {
    Wall* wall = Build(2.0f);
    game::WallDoor* door = wall->door();
    door->Blow(speeds[i]);
    EXPECT_FALSE(door->_renderer->gameObject().activeSelf());
    ASSERT_EQ(door->childPooledObjectCount(), 1u);
    auto* broken = door->gameObject().GetComponentInChildren<game::BrokenWallDoor>(false);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(&broken->transform().parent()->gameObject(), &door->gameObject());
    EXPECT_EQ(broken->transform().localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    // The animation speed is the blow speed divided by 70, so 70 plays at 1 and 105 at 1.5.
    EXPECT_FLOAT_EQ(broken->_animator->speed(), rates[i]);
    EXPECT_EQ(broken->_animator->GetCurrentAnimatorStateInfo().name, "Break");
    // The fragments keep the door's own material; the player's colour goes to the particles alone.
    for (auto* fragment : broken->_renderer) EXPECT_EQ(fragment->sharedMaterial(), game::LevelMaterials::Door());
    const auto& main = door->_blowEffect->main();
    EXPECT_EQ(main.startColor.color, game::ColorController::PlayerColor);
    // The particles start at between 80 and 100 percent of the blow speed: 56 to 70 for the first
    // case, 84 to 105 for the second.
    EXPECT_FLOAT_EQ(main.startSpeed.constantMin, 0.8f * speeds[i]);
    EXPECT_FLOAT_EQ(main.startSpeed.constantMax, speeds[i]);
    EXPECT_TRUE(door->_blowEffect->isPlaying());
    wall->Destroy();
  }
  game::ColorController::PlayerColor = engine::Color::Clear();
}

TEST_F(WallTest, BothBrokenDoorsAreChosenAboutEquallyOften) {
  int first = 0;
  const int blows = 300;
  for (int i = 0; i < blows; ++i) {
    Wall* wall = Build(2.0f);
    // The blow's first draw picks the variant: at or above one half, the first.
    engine::Random::InitState(static_cast<uint32_t>(i + 1));
    const bool expectFirst = engine::Random::Value() >= 0.5f;
    // Seeding again rewinds the generator, so the blow draws the very value that was just looked
    // at. The wall is built before the seeding, so that random draws made while building cannot
    // shift the sequence.
    engine::Random::InitState(static_cast<uint32_t>(i + 1));
    wall->door()->Blow(70.0f);
    auto* broken = wall->door()->gameObject().GetComponentInChildren<game::BrokenWallDoor>(false);
    // The lookup by the first variant's type also finds the second, so the cast is what tells them
    // apart.
    const bool isFirst = dynamic_cast<game::BrokenWallDoorSecond*>(broken) == nullptr;
    EXPECT_EQ(isFirst, expectFirst) << "seed " << i + 1;
    if (isFirst) ++first;
    wall->Destroy();
  }
  // More than 120 and fewer than 180 of the 300 blows must pick the first variant. The seeds are
  // fixed at 1 to 300, so the count does not change between runs.
  EXPECT_GT(first, blows * 4 / 10);
  EXPECT_LT(first, blows * 6 / 10);
}

TEST_F(WallTest, DestroyGivesBackEveryPieceRecordAndEffectAndShowsThePiecesAgain) {
  // Idle counts before anything is taken; after Destroy they must be the same again.
  const size_t walls = IdleScene(typeid(Wall)), doors = IdleScene(typeid(game::WallDoor));
  const size_t obstacles = IdleScene(typeid(WallObstacle));
  const size_t broken = IdleScene(typeid(game::BrokenWallDoor)) + IdleScene(typeid(game::BrokenWallDoorSecond));
  EXPECT_EQ(walls, 20u);
  EXPECT_EQ(doors, 20u);
  EXPECT_EQ(obstacles, 30u);
  EXPECT_EQ(broken, 10u);

  Wall* wall = Build(2.0f);
  game::WallDoor* door = wall->door();
  WallObstaclePart* hole = wall->rightObstacle()->holePart();
  // Both blows add a pooled effect beneath a piece, so the later Destroy has to give back nested
  // objects as well as the pieces themselves.
  door->Blow(70.0f);
  wall->rightObstacle()->Blow(50.0f, 1.5f);
  EXPECT_FALSE(hole->_renderer->gameObject().activeSelf());
  EXPECT_EQ(hole->childPooledObjectCount(), 1u);
  // Counted while the wall is still in use, so the records it gives back show up as an increase.
  const size_t partRecords = IdlePlain(typeid(game::WallPartData));
  const size_t wallRecords = IdlePlain(typeid(game::WallData));

  wall->Destroy();
  // Drops the test's own reference, without which the wall record could not return to its pool.
  records_.clear();
  EXPECT_EQ(IdleScene(typeid(Wall)), walls);
  EXPECT_EQ(IdleScene(typeid(game::WallDoor)), doors);
  EXPECT_EQ(IdleScene(typeid(WallObstacle)), obstacles);
  // Two obstacles with three pieces each.
  EXPECT_EQ(IdleScene(typeid(WallObstaclePart)), 6u);
  EXPECT_EQ(IdleScene(typeid(game::BrokenWallDoor)) + IdleScene(typeid(game::BrokenWallDoorSecond)), broken);
  // The door's record and the six piece records come back; the wall record with its own.
  EXPECT_GE(IdlePlain(typeid(game::WallPartData)), partRecords + 7);
  EXPECT_EQ(IdlePlain(typeid(game::WallData)), wallRecords + 1);
  EXPECT_EQ(door->childPooledObjectCount(), 0u);
  EXPECT_EQ(hole->childPooledObjectCount(), 0u);
  // A reused piece never starts hidden.
  EXPECT_TRUE(door->_renderer->gameObject().activeSelf());
  EXPECT_TRUE(hole->_renderer->gameObject().activeSelf());
  // Idle objects are kept inactive under the pool's holder, not under the level or their former
  // wall.
  for (auto* idle : {&door->gameObject(), &hole->gameObject(), &wall->gameObject()}) {
    EXPECT_FALSE(idle->activeSelf());
    EXPECT_EQ(idle->transform().parent(), &holder_->transform());
  }
}

TEST_F(WallTest, WallWithoutPieceTemplatesIsBuiltMovedBlownAndGivenBackWithoutCrashing) {
  engine::LogCapture log;
  // Replaces the piece template with an empty one, so the obstacles are created but their three
  // pieces are null.
  engine::Resources::Register("Prefabs/Level/WallObstaclePart", {});
  game::WallSettings settings;
  settings.isMoving = true;
  settings.movingSpeed = 3.0f;
  Wall* wall = Build(2.0f, settings);
  ASSERT_NE(wall->door(), nullptr);
  ASSERT_NE(wall->rightObstacle(), nullptr);
  EXPECT_EQ(wall->rightObstacle()->holePart(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Can't instantiate object of type game::WallObstaclePart: no template at "
                           "Prefabs/Level/WallObstaclePart"));
  // The wall is set to move, so this frame runs the per-frame update with the pieces absent. The
  // calls below do the same for moving by hand, a hit and the return to the pool.
  Step();
  wall->Move(1.0f);
  wall->rightObstacle()->Blow(70.0f, 1.0f);
  wall->Destroy();
  Step();
  // Puts the authored template back in the static registry in place of the empty one.
  game::LevelTemplates::Register();
}

}  // namespace
