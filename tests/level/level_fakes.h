#pragma once
// Small stand-ins for the wall objects and the player, so the level run can be driven headless
// (the game flow and progress stand-ins are shared: support/fake_game_manager.h and
// support/fake_game_progress.h).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "src/level/level_spawner.h"
#include "src/pooling/object_creator.h"
#include "src/pooling/objects_pool.h"
#include "support/engine_fixture.h"
#include "src/level/level_finish_wall.h"
#include "src/level/level_object_factory.h"
#include "src/level/level_player.h"
#include "src/level/level_wall.h"
#include "src/level/wall_data.h"

namespace level_fakes {

struct FakeObstacle : game::ILevelWallObstacle {
  std::vector<std::pair<float, float>> blows;  // (speed, player X)
  void Blow(float speed, float playerPosition) override { blows.emplace_back(speed, playerPosition); }
};

class FakeDoor : public engine::Component, public game::ILevelWallDoor {
 public:
  engine::Transform& GetTransform() override { return transform(); }
  game::WallPartData* GetData() const override { return data; }
  void Blow(float speed) override { blows.push_back(speed); }
  game::WallPartData* data = nullptr;
  std::vector<float> blows;
};

// Keeps its record, the distances it was moved by and a destroyed flag. The two obstacles are
// plain members, while the door is a scene object of its own because its transform has to sit
// under the wall's.
class FakeWall : public engine::Component, public game::ILevelWall {
 public:
  void Init(std::shared_ptr<game::WallData> wallData) override {
    data = wallData;
    // The door object is made on the first Init and reused by a later one, so a second Init adds
    // no second child. Only its data pointer and its position are refreshed.
    if (door == nullptr) door = engine::SceneObject::Create("Door", &transform())->AddComponent<FakeDoor>();
    // A raw pointer into the record: the door owns nothing and relies on the wall's shared pointer
    // to keep the part data alive.
    door->data = wallData->doorData.get();
    // The door's position is local to the wall, so a door at 3 on a wall whose origin is at x = -4
    // stands at x = -1.
    door->transform().SetLocalPosition({wallData->doorData->position, 0.0f, 0.0f});
    data = std::move(wallData);
  }
  void Move(float distance) override { moves.push_back(distance); }
  void Destroy() override {
    destroyed = true;
    // Off by default, so a record stays untouched after its wall is destroyed. Tests that need
    // records to go back to the pool set the flag on the factory before the wall is created.
    if (returnRecords) game::ObjectCreator::DisableObject(data);
    gameObject().SetActive(false);  // like a pool: kept, so tests can still read what happened
  }
  const std::shared_ptr<game::WallData>& GetData() const override { return data; }
  engine::Transform& GetTransform() override { return transform(); }
  // Hides the door without deleting it: callers see null as for a missing piece, while a test can
  // still reach the object through the door field.
  game::ILevelWallDoor* GetDoor() override { return hasDoor ? door : nullptr; }
  game::ILevelWallObstacle* GetLeftObstacle() override { return hasLeft ? &left : nullptr; }
  game::ILevelWallObstacle* GetRightObstacle() override { return hasRight ? &right : nullptr; }

  std::shared_ptr<game::WallData> data;
  FakeDoor* door = nullptr;
  FakeObstacle left, right;
  std::vector<float> moves;
  bool destroyed = false;
  bool returnRecords = false;
  // Cleared as when a piece's template did not load.
  bool hasDoor = true, hasLeft = true, hasRight = true;
};

class FakeFinishWall : public engine::Component, public game::ILevelFinishWall {
 public:
  void Init() override { ++inits; }
  void Destroy() override {
    destroyed = true;
    gameObject().SetActive(false);
  }
  engine::Transform& GetTransform() override { return transform(); }
  void Blow(float speed, float playerPosition) override { blows.emplace_back(speed, playerPosition); }
  int inits = 0;
  bool destroyed = false;
  std::vector<std::pair<float, float>> blows;
};

// Records every wall it hands out; walls give their records back to the pools when asked to.
class FakeFactory : public game::ILevelObjectFactory {
 public:
  game::ILevelWall* CreateWall(engine::Transform& parent) override {
    // Checked before anything is created, so a refused request leaves neither a scene object nor
    // an entry in walls. Callers have to cope with the null.
    if (templatesMissing) return nullptr;
    auto* wall = engine::SceneObject::Create("", &parent)->AddComponent<FakeWall>();
    // Copied at creation, so changing the factory's flag later affects new walls and not those
    // already handed out.
    wall->returnRecords = returnRecords;
    walls.push_back(wall);
    return wall;
  }
  game::ILevelFinishWall* CreateFinishWall(engine::Transform& parent) override {
    if (templatesMissing) return nullptr;
    // Fails the finish wall alone while ordinary walls still work. Unlike templatesMissing, this
    // path also logs an error, so a test can tell the two failures apart by the log.
    if (finishWallMissing) {
      engine::Log::Error("no finish wall template");  // as the loader does
      return nullptr;
    }
    finishWalls.push_back(engine::SceneObject::Create("", &parent)->AddComponent<FakeFinishWall>());
    return finishWalls.back();
  }
  std::vector<FakeWall*> walls;
  std::vector<FakeFinishWall*> finishWalls;
  bool returnRecords = false;
  bool templatesMissing = false;  // as when the loader finds no template
  bool finishWallMissing = false;
};

// Writes the name of each command to one list, so a test can check the order of calls as well as
// their presence. Reading the position is not logged, since it changes nothing.
class FakePlayer : public game::ILevelPlayer {
 public:
  void StartGame() override { calls.push_back("StartGame"); }
  void ResetPlayer() override { calls.push_back("ResetPlayer"); }
  void ShowPlayer() override { calls.push_back("ShowPlayer"); }
  void DestroyPlayer() override { calls.push_back("DestroyPlayer"); }
  void AppearPlayer(std::function<void()> onComplete) override {
    calls.push_back("AppearPlayer");
    // Completion runs at once, inside the call, instead of after an animation. Whatever the
    // callback makes the player do is therefore logged after "AppearPlayer", and the caller must
    // be ready for the callback before its own call returns.
    if (onComplete) onComplete();
  }
  void SetSpeed(float s) override {
    calls.push_back("SetSpeed");
    speed = s;
  }
  void DisablePlayerControl() override { calls.push_back("DisablePlayerControl"); }
  engine::Vector3 GetWorldPosition() const override { return position; }

  std::vector<std::string> calls;
  engine::Vector3 position{0.0f, 0.0f, 0.0f};
  float speed = 0.0f;
};

// A clean engine with the scene's pool published, as the composition root leaves it.
class PooledLevelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* poolObject = engine::SceneObject::Create("Pool");
    auto* holder = engine::SceneObject::Create("Holder", &poolObject->transform());
    pool_ = poolObject->AddComponent<game::ObjectsPool>();
    // The holder has to be set before the pool is published, because from then on any Create call
    // may reach the pool.
    pool_->_poolHolder = &holder->transform();
    game::ObjectCreator::Initialize(pool_);
  }
  void TearDown() override {
    // Unpublished before the engine fixture is torn down, so the static creator is not left
    // pointing at this test's pool.
    game::ObjectCreator::Initialize(nullptr);
    EngineTest::TearDown();
  }
  // A pooled wall record with its door's left edge at `door` (wall-local X).
  static std::shared_ptr<game::WallData> Record(int z, float door = 3.0f, int score = 10) {
    auto doorData = game::ObjectCreator::Create<game::WallPartData>(true);
    doorData->Init(door, 2.0f, score);
    auto wall = game::ObjectCreator::Create<game::WallData>(true);
    game::WallSettings settings;
    settings.wallPosition = z;
    wall->Init(std::move(doorData), settings);
    return wall;
  }
  game::ObjectsPool* pool_ = nullptr;
};

// A level root with its spawner, which takes its walls from a FakeFactory.
class SpawnerLevelTest : public PooledLevelTest {
 protected:
  void SetUp() override {
    PooledLevelTest::SetUp();
    root_ = engine::SceneObject::Create("Level");
    spawner_ = engine::SceneObject::Create("Spawner", &root_->transform())->AddComponent<game::LevelSpawner>();
    // The level root and the factory must both be set before the first frame that has a queued
    // command. The factory is a fixture member, so it is still there when TearDown runs.
    spawner_->SetLevelTransform(&root_->transform());
    spawner_->SetObjectFactory(&factory_);
  }
  FakeFactory factory_;
  engine::SceneObject* root_ = nullptr;
  game::LevelSpawner* spawner_ = nullptr;
};

}  // namespace level_fakes
