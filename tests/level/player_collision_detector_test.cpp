/*
 * Checks which piece of a wall the detector reports for a given player position, using fake walls
 * and a handler that records each callback as a word. SetUp hands parts_ and handler_ to the
 * detector once, and the tests fill them afterwards, so the detector has to read the walls through
 * the getter when it is called. A test places walls with AddWall, calls Detect as if for one
 * frame, and compares the returned word. Detection marks a wall by setting isPassed in its record,
 * which is the state that carries over from one Detect call to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/level_fakes.h"
#include "src/level/level_collision_handler.h"
#include "src/level/level_parts_getter.h"
#include "src/level/player_collision_detector.h"
#include "support/engine_fixture.h"

namespace {

using level_fakes::FakeFinishWall;
using level_fakes::FakeWall;

struct Parts : game::ILevelPartsGetter {
  const std::vector<game::ILevelWall*>& GetWalls() const override { return walls; }
  game::ILevelFinishWall* GetFinishWall() const override { return finish; }
  std::vector<game::ILevelWall*> walls;
  game::ILevelFinishWall* finish = nullptr;
};

// The two obstacles arrive through the same callback and are told apart by address: whatever is
// not lastLeft is logged as "right". A test that expects "left" must therefore point lastLeft at
// the wall's left piece before it calls Detect.
struct Handler : game::ILevelCollisionHandler {
  void OnObstacle(game::ILevelWallObstacle& o, const std::shared_ptr<game::WallData>& d, float x) override {
    log.push_back(&o == lastLeft ? "left" : "right");
    lastData = d.get();
    lastX = x;
  }
  void OnDoor(game::ILevelWallDoor&) override { log.push_back("door"); }
  void OnFinishWall(game::ILevelFinishWall&, float x) override {
    log.push_back("finish");
    lastX = x;
  }
  std::vector<std::string> log;
  game::ILevelWallObstacle* lastLeft = nullptr;
  game::WallData* lastData = nullptr;
  float lastX = 0.0f;
};

class PlayerCollisionDetectorTest : public testing_support::EngineTest {
 protected:
  // A wall at depth `z` with its door's left edge at wall-local `door` (world X = door − 4).
  FakeWall* AddWall(float z, float door) {
    auto record = std::make_shared<game::WallData>();
    record->doorData = std::make_shared<game::WallPartData>();
    record->doorData->Init(door, 2.0f, 10);
    auto* wall = engine::SceneObject::Create("Wall")->AddComponent<FakeWall>();
    wall->Init(record);
    // The wall's origin is its left edge, so the shift by -4 centres an 8-unit wall on X = 0. A
    // door at 3 with width 2 then covers world X from -1 to 1.
    wall->transform().SetLocalPosition({-4.0f, 0.0f, z});
    parts_.walls.push_back(wall);
    return wall;
  }
  std::string Detect(float x, float z) {
    // Clearing first makes the result belong to this call alone. lastX and lastData are not
    // cleared and keep their values from the latest callback that set them.
    handler_.log.clear();
    detector_.DetectCollision({x, 0.0f, z});
    return handler_.log.empty() ? "none" : handler_.log.back();
  }

  Parts parts_;
  Handler handler_;
  game::PlayerCollisionDetector detector_;

  void SetUp() override {
    EngineTest::SetUp();
    detector_.Init(parts_, handler_);
  }
};

TEST_F(PlayerCollisionDetectorTest, DoorEdgesCountAsInside) {
  struct Case {
    float x;
    const char* outcome;
  } cases[] = {{-1.0f, "door"}, {0.0f, "door"}, {1.0f, "door"}, {-1.01f, "left"}, {1.01f, "right"}, {-4.0f, "left"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // The cases share one fixture, so the wall passed in the previous case is taken out of the
    // list and a new one, not yet passed, is put in.
    parts_.walls.clear();
    FakeWall* wall = AddWall(10.0f, 3.0f);  // door spans world X [-1, 1]
    handler_.lastLeft = &wall->left;
    EXPECT_EQ(Detect(c.x, 9.0f), c.outcome);
    EXPECT_TRUE(wall->data->isPassed);
    // The door callback carries neither a record nor an X, so these two checks make sense for
    // obstacles alone.
    if (std::string(c.outcome) != "door") {
      EXPECT_EQ(handler_.lastData, wall->data.get());
      EXPECT_EQ(handler_.lastX, c.x);
    }
  }
}

TEST_F(PlayerCollisionDetectorTest, AWallIsReachedOneUnitAheadAndReportedOnce) {
  FakeWall* wall = AddWall(10.0f, 3.0f);
  // The player reaches one unit ahead: 8.99 + 1 stops short of the wall at 10, while 9 + 1 touches
  // it exactly and counts.
  EXPECT_EQ(Detect(0.0f, 8.99f), "none");
  EXPECT_FALSE(wall->data->isPassed);
  EXPECT_EQ(Detect(0.0f, 9.0f), "door");
  EXPECT_EQ(Detect(0.0f, 10.0f), "none");
  EXPECT_EQ(Detect(0.0f, 30.0f), "none");
}

TEST_F(PlayerCollisionDetectorTest, OneWallPerFrameNearestFirstEachWithItsOwnX) {
  FakeWall* near = AddWall(10.0f, 3.0f);
  FakeWall* far = AddWall(12.0f, 0.5f);  // door spans world X [-3.5, -1.5]
  handler_.lastLeft = &far->left;
  // At depth 20 both walls are within reach, but one call handles just the nearer one. X = 0 is
  // inside the near door and outside the far one.
  EXPECT_EQ(Detect(0.0f, 20.0f), "door");
  EXPECT_TRUE(near->data->isPassed);
  EXPECT_FALSE(far->data->isPassed);
  // X = -2 is inside the far door's [-3.5, -1.5] and outside the near door's [-1, 1], so "door"
  // here proves that the far wall is judged with the X of this call.
  EXPECT_EQ(Detect(-2.0f, 20.0f), "door");
  EXPECT_TRUE(far->data->isPassed);
  EXPECT_EQ(Detect(0.0f, 20.0f), "none");
}

TEST_F(PlayerCollisionDetectorTest, FinishWallComesFirstAndKeepsBeingReported) {
  FakeWall* wall = AddWall(10.0f, 3.0f);
  auto* finish = engine::SceneObject::Create("Finish")->AddComponent<FakeFinishWall>();
  finish->transform().SetLocalPosition({-4.0f, 0.0f, 11.0f});
  parts_.finish = finish;
  EXPECT_EQ(Detect(0.0f, 9.0f), "door");  // finish not reached yet
  // Makes the wall eligible again, so that its flag staying false below shows that the finish wall
  // took the whole frame. From depth 10 the reach is 11, exactly the finish wall's depth.
  wall->data->isPassed = false;
  EXPECT_EQ(Detect(2.5f, 10.0f), "finish");
  EXPECT_FALSE(wall->data->isPassed);  // no wall tested in that frame
  EXPECT_EQ(handler_.lastX, 2.5f);
}

TEST_F(PlayerCollisionDetectorTest, FollowsAMovingDoor) {
  FakeWall* wall = AddWall(10.0f, 3.0f);
  // The record still says 3, which would put X = 0.5 inside [-1, 1]. The answer "left" shows that
  // the door's transform decides, not its record.
  wall->door->transform().SetLocalPosition({5.0f, 0.0f, 0.0f});  // door now at world [1, 3]
  handler_.lastLeft = &wall->left;
  EXPECT_EQ(Detect(0.5f, 9.5f), "left");
}

TEST_F(PlayerCollisionDetectorTest, JudgesOnlyThePiecesAWallHas) {
  struct Case {
    bool door, left, right;
    float x;
    const char* outcome;
  } cases[] = {
      {false, false, false, 0.0f, "none"},  {false, false, false, -3.0f, "none"},
      {false, true, true, 0.0f, "none"},    {false, true, true, -3.0f, "left"},  {false, true, true, 3.0f, "right"},
      {true, false, true, -3.0f, "none"},   {true, false, true, 0.0f, "door"},   {true, true, false, 3.0f, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.door << c.left << c.right << " x=" << c.x);
    parts_.walls.clear();
    FakeWall* wall = AddWall(10.0f, 3.0f);  // door spans world X [-1, 1]
    wall->hasDoor = c.door;
    wall->hasLeft = c.left;
    wall->hasRight = c.right;
    handler_.lastLeft = &wall->left;
    // A complete wall behind the first one. The first call must leave it alone although it is in
    // reach, and the second call must find its door.
    FakeWall* next = AddWall(12.0f, 3.0f);
    EXPECT_EQ(Detect(c.x, 20.0f), c.outcome);
    // The wall counts as passed even when the player met a piece that is missing and nothing was
    // reported.
    EXPECT_TRUE(wall->data->isPassed);
    // The broken wall does not hold up the next one.
    EXPECT_EQ(Detect(0.0f, 20.0f), "door");
    EXPECT_TRUE(next->data->isPassed);
  }
}

}  // namespace
