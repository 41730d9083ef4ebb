/*
 * Exercises object reuse through the static creator and the pool component it forwards to. Taking
 * an object looks for an idle one of its class and otherwise makes a new one; giving it back
 * stores it as long as the pool of its class has room. A scene object is also switched off and
 * moved under the holder while idle. Scene objects and plain shared objects have separate pools,
 * sized by an attribute of the class. The fixture publishes the pool to the creator before each
 * test and withdraws it afterwards, since that link is static.
 */
#include "src/pooling/objects_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "pool_test_classes.h"
#include "src/pooling/loader.h"
#include "src/pooling/object_creator.h"
#include "support/engine_fixture.h"

// Plain records of many classes, to grow the pool's list of plain pools.
template <int N>
struct NumberedRecord {
  int number = N;
};

namespace game {
// Gives each record class a pool size of 4. Without this specialisation the first Create would
// throw, as the last test shows for a class with no attribute.
template <int N>
struct ClassAttributes<NumberedRecord<N>> {
  static constexpr PooledObjectAttribute pooledObject{4};
  static inline const AttributeRegistration<NumberedRecord<N>> registration;
};
}  // namespace game

namespace {

using namespace pool_test;
using game::ObjectCreator;
using game::ObjectsPool;

// Differs from the level's layer 3 used below, so a test can tell which parent set an object's
// layer.
constexpr int kHolderLayer = 7;

class ObjectsPoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::Loader::ClearAllPreloadElements();
    RegisterTemplates();
    auto* poolObject = engine::SceneObject::Create("Pool");
    holder_ = engine::SceneObject::Create("Holder", &poolObject->transform());
    holder_->SetLayer(kHolderLayer);
    pool_ = poolObject->AddComponent<ObjectsPool>();
    pool_->_poolHolder = &holder_->transform();
    ObjectCreator::Initialize(pool_);
    level_ = engine::SceneObject::Create("Level");
  }
  void TearDown() override {
    ObjectCreator::Initialize(nullptr);
    game::Loader::ClearAllPreloadElements();
    EngineTest::TearDown();
  }
  template <class T>
  T* Take() {
    return ObjectCreator::CreateFromTemplate<T>(&level_->transform());
  }
  // Gives 0 both for an empty pool and for one that was never made; tests that care about the
  // difference ask FindScenePool themselves.
  size_t IdleCount(const std::type_info& type) const {
    const auto* pool = pool_->FindScenePool(type);
    return pool != nullptr ? pool->Count() : 0;
  }

  engine::SceneObject* holder_ = nullptr;
  engine::SceneObject* level_ = nullptr;
  ObjectsPool* pool_ = nullptr;
};

TEST_F(ObjectsPoolTest, StartUpPoolServesTwentyThenAFreshCopyAndKeepsTwentyOnReturn) {
  pool_->CreateAndFillSceneObjectPool<TestWall>();
  ASSERT_EQ(IdleCount(typeid(TestWall)), 20u);
  for (const auto& idle : pool_->FindScenePool(typeid(TestWall))->Snapshot()) {
    EXPECT_FALSE(idle->gameObject().activeSelf());
    EXPECT_EQ(idle->cachedTransform()->parent(), &holder_->transform());
    EXPECT_EQ(idle->gameObject().layer(), kHolderLayer);
  }
  std::vector<game::ComponentExt*> pooled(pool_->FindScenePool(typeid(TestWall))->Snapshot().size());
  for (size_t i = 0; i < pooled.size(); ++i) pooled[i] = pool_->FindScenePool(typeid(TestWall))->Snapshot()[i].Get();

  std::vector<TestWall*> walls;
  // Twenty come from the pool and the 21st finds it empty, so it is copied from the template.
  for (int i = 0; i < 21; ++i) walls.push_back(Take<TestWall>());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(walls[i], pooled[i]) << "first in, first out";
  TestWall* fresh = walls[20];
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(std::find(pooled.begin(), pooled.end(), fresh), pooled.end());
  EXPECT_TRUE(fresh->gameObject().activeSelf());
  EXPECT_EQ(fresh->cachedTransform()->parent(), &level_->transform());

  // A raw pointer can't show that its object is gone, while the handle turns false.
  engine::Handle<TestWall> last(fresh);
  // Walls go back in the order they were taken: the first twenty fill the pool and the last finds
  // no room. The step gives a deferred destroy the chance to happen before the handle is read.
  for (TestWall* wall : walls) ObjectCreator::DisableSceneObject(wall);
  Step();
  EXPECT_EQ(IdleCount(typeid(TestWall)), 20u);
  EXPECT_FALSE(last) << "the one over capacity is destroyed";
  EXPECT_EQ(pool_->FindScenePool(typeid(TestWall))->Snapshot().front().Get(), walls[0]);
}

TEST_F(ObjectsPoolTest, GivingBackBeforeAnyWasTakenCreatesThePoolAndKeepsThePart) {
  // The last argument, false, bypasses the pool, which is why no pool exists yet after this call.
  auto* part = ObjectCreator::CreateFromTemplate<TestPart>(&level_->transform(), nullptr, true, true, false);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(pool_->FindScenePool(typeid(TestPart)), nullptr);
  ObjectCreator::DisableSceneObject(part);
  ObjectCreator::DisableSceneObject(part);  // twice is harmless
  ASSERT_NE(pool_->FindScenePool(typeid(TestPart)), nullptr);
  // This is the capacity, 30; the idle count stays 1 after two returns because the second is
  // recognised.
  EXPECT_EQ(pool_->FindScenePool(typeid(TestPart))->size(), 30);
  EXPECT_EQ(IdleCount(typeid(TestPart)), 1u);
  EXPECT_FALSE(part->gameObject().activeSelf());
  EXPECT_EQ(Take<TestPart>(), part);
}

TEST_F(ObjectsPoolTest, GivingBackAClassNoTypedCallHasSeenStillFindsItsPoolSize) {
  // Attached directly, so no templated call has named the class to the pool; its size of 4 must be
  // found from the runtime type alone.
  auto* loose = engine::SceneObject::Create("Loose", &level_->transform())->AddComponent<TestLoose>();
  ObjectCreator::DisableSceneObject(loose);
  ASSERT_NE(pool_->FindScenePool(typeid(TestLoose)), nullptr);
  EXPECT_EQ(pool_->FindScenePool(typeid(TestLoose))->size(), 4);
  EXPECT_EQ(IdleCount(typeid(TestLoose)), 1u);
}

TEST_F(ObjectsPoolTest, SecondFillTopsUpThePoolsInsteadOfOrphaningTheFirst) {
  pool_->CreateAndFillSceneObjectPool<TestWall>();
  TestWall* taken = Take<TestWall>();
  // Of the 20 walls one is out, so this adds a single wall to the 19 idle ones.
  pool_->CreateAndFillSceneObjectPool<TestWall>();
  EXPECT_EQ(IdleCount(typeid(TestWall)), 20u);
  EXPECT_EQ(holder_->transform().childCount(), 20u);  // every idle wall is one the pool knows
  ObjectCreator::DisableSceneObject(taken);           // a full pool destroys the extra one
  EXPECT_EQ(IdleCount(typeid(TestWall)), 20u);
}

TEST_F(ObjectsPoolTest, PlainObjectsArePooledOnceFirstInFirstOut) {
  auto first = ObjectCreator::Create<TestRecord>();
  auto second = ObjectCreator::Create<TestRecord>();
  ASSERT_NE(first, second);
  ObjectCreator::DisableObject(first);
  // The repeated return is ignored; storing it twice would hand one object to two owners.
  ObjectCreator::DisableObject(first);
  ObjectCreator::DisableObject(second);
  EXPECT_EQ(pool_->FindObjectPool(typeid(TestRecord))->Count(), 2u);
  EXPECT_EQ(ObjectCreator::Create<TestRecord>(), first);
  EXPECT_EQ(ObjectCreator::Create<TestRecord>(), second);
  EXPECT_NE(ObjectCreator::Create<TestRecord>(), nullptr) << "an empty pool makes a new one";
  // The test still holds the first record, so its address can't have been reused and the
  // comparison does identify the object.
  EXPECT_NE(ObjectCreator::Create<TestRecord>(false), first);
}

// Taking a record remembers its class's pool; that must follow the pool when the list of pools
// moves as it grows, and when a pool is made again in its place.
TEST_F(ObjectsPoolTest, RememberedPlainPoolsFollowTheListAndReplacedPools) {
  auto kept = ObjectCreator::Create<TestRecord>();
  ObjectCreator::DisableObject(kept);
  std::vector<std::shared_ptr<void>> numbered;
  // The fold runs the body for N = 0 to 11 in order, each time with a class of its own, so twelve
  // pools are added behind TestRecord's and the list has to grow.
  [&]<int... N>(std::integer_sequence<int, N...>) {
    (([&] {
       auto record = ObjectCreator::Create<NumberedRecord<N>>();
       ObjectCreator::DisableObject(record);
       numbered.push_back(record);
     }()),
     ...);
  }(std::make_integer_sequence<int, 12>{});
  EXPECT_EQ(ObjectCreator::Create<TestRecord>(), kept);
  EXPECT_EQ(ObjectCreator::Create<NumberedRecord<0>>(), numbered.front());
  EXPECT_EQ(ObjectCreator::Create<NumberedRecord<11>>(), numbered.back());

  // Given back first, so that the old pool holds it when it is replaced; if a stale link remained,
  // Create would return it again.
  ObjectCreator::DisableObject(kept);
  pool_->CreatePool(typeid(TestRecord), ObjectsPool::EPoolObjectType::Object);
  EXPECT_NE(ObjectCreator::Create<TestRecord>(), kept) << "the new pool starts empty";
  ObjectCreator::DisableObject(kept);
  EXPECT_EQ(ObjectCreator::Create<TestRecord>(), kept);
}

TEST_F(ObjectsPoolTest, FullPlainPoolReleasesTheObjectWithoutAnError) {
  engine::LogCapture log;
  std::vector<std::shared_ptr<TestRecord>> records;
  // Made outside the creator: a returned object needn't have come from the pool.
  for (int i = 0; i < 31; ++i) records.push_back(std::make_shared<TestRecord>());
  for (auto& record : records) ObjectCreator::DisableObject(record);
  EXPECT_EQ(pool_->FindObjectPool(typeid(TestRecord))->Count(), 30u);
  // A direct push into a full collection logs an error, so the return must check for room before
  // pushing.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ObjectsPoolTest, PoolOfSizeZeroNeverFills) {
  // Size 0 means no limit, not no room: 500 pushes all stay.
  game::PoolCollection<std::shared_ptr<int>> collection(0);
  for (int i = 0; i < 500; ++i) collection.Push(std::make_shared<int>(i));
  EXPECT_FALSE(collection.IsFull());
  EXPECT_EQ(collection.Count(), 500u);
  EXPECT_EQ(*collection.Get(), 0);

  std::vector<TestUnlimited*> taken;
  for (int i = 0; i < 40; ++i) taken.push_back(Take<TestUnlimited>());
  for (auto* object : taken) ObjectCreator::DisableSceneObject(object);
  EXPECT_EQ(IdleCount(typeid(TestUnlimited)), 40u);
}

TEST_F(ObjectsPoolTest, PoolCollectionLogsWhenPushedWhileFull) {
  engine::LogCapture log;
  game::PoolCollection<std::shared_ptr<int>> collection(1);
  auto kept = std::make_shared<int>(1);
  collection.Push(kept);
  collection.Push(std::make_shared<int>(2));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't push object, pool is full"));
  EXPECT_TRUE(collection.Contains(kept));
  EXPECT_EQ(collection.Get(), kept);
  // Get removes what it returns, so the second call finds nothing and gives null instead of
  // failing.
  EXPECT_EQ(collection.Get(), nullptr);
  EXPECT_FALSE(collection.Contains(kept));
}

TEST_F(ObjectsPoolTest, PlacementResetsTransformAndScaleUnlessAsked) {
  level_->SetLayer(3);
  level_->transform().SetPosition({0.0f, 0.0f, 50.0f});
  auto* wall = Take<TestWall>();
  // The wall goes back with scale 2 and an offset, so a missing reset would show.
  wall->cachedTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
  wall->cachedTransform()->SetLocalPosition({4.0f, 5.0f, 6.0f});
  ObjectCreator::DisableSceneObject(wall);

  // After the name come applyScale, active and use of the pool. Position is reset even with
  // applyScale false: local 0 under a level at z = 50 gives a world z of 50. The layer changes
  // from the holder's 7 to the level's 3.
  auto* again = ObjectCreator::CreateFromTemplate<TestWall>(&level_->transform(), "Named", false, false, true);
  ASSERT_EQ(again, wall);
  EXPECT_EQ(again->gameObject().name(), "Named");
  EXPECT_FLOAT_EQ(again->cachedTransform()->localScale().x, 2.0f) << "applyScale false keeps the scale";
  EXPECT_FLOAT_EQ(again->cachedTransform()->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(again->cachedTransform()->position().z, 50.0f);
  EXPECT_FALSE(again->gameObject().activeSelf());
  EXPECT_EQ(again->gameObject().layer(), 3);
  ObjectCreator::DisableSceneObject(again);

  // The same wall went back with scale 2; the default call resets it to 1.
  auto* scaled = Take<TestWall>();
  EXPECT_FLOAT_EQ(scaled->cachedTransform()->localScale().x, 1.0f);
  EXPECT_TRUE(scaled->gameObject().activeSelf());
}

TEST_F(ObjectsPoolTest, MissingTemplateYieldsNoObjectAndNamesThePath) {
  engine::LogCapture log;
  const char* message = "Can't instantiate object of type pool_test::TestMissingTemplate: no template at Tests/Nowhere";
  // Once through the pool and once past it: both routes return null.
  EXPECT_EQ(ObjectCreator::CreateFromTemplate<TestMissingTemplate>(&level_->transform()), nullptr);
  EXPECT_EQ(ObjectCreator::CreateFromTemplate<TestMissingTemplate>(&level_->transform(), nullptr, true, true, false), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, message));
  log.Clear();
  pool_->CreateAndFillSceneObjectPool<TestMissingTemplate>();
  EXPECT_EQ(IdleCount(typeid(TestMissingTemplate)), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "logged once, not once per slot";
}

TEST_F(ObjectsPoolTest, WithoutAPoolTheCreatorFallsBackAndLogs) {
  ObjectCreator::Initialize(nullptr);
  engine::LogCapture log;
  auto* wall = Take<TestWall>();
  ASSERT_NE(wall, nullptr);
  EXPECT_NE(ObjectCreator::Create<TestRecord>(), nullptr);
  engine::Handle<TestWall> handle(wall);
  ObjectCreator::DisableSceneObject(wall);
  Step();
  EXPECT_FALSE(handle);
  // One error for each of the three calls above that needed a pool: take, create and give back.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);

  ObjectCreator::Initialize(pool_);
  auto* other = engine::SceneObject::Create("Other pool")->AddComponent<ObjectsPool>();
  // Another pool's destruction must not clear the creator's link, or later takes would bypass the
  // live pool.
  engine::DestroyImmediate(&other->gameObject());
  EXPECT_EQ(ObjectCreator::objectsPool(), pool_) << "only the published pool is withdrawn";
  engine::DestroyImmediate(&pool_->gameObject());
  EXPECT_EQ(ObjectCreator::objectsPool(), nullptr) << "a destroyed pool reads as none";
}

// A pooled object destroyed behind the pool's back is skipped, not handed out.
TEST_F(ObjectsPoolTest, DestroyedIdleObjectIsSkipped) {
  auto* a = Take<TestPart>();
  auto* b = Take<TestPart>();
  ObjectCreator::DisableSceneObject(a);
  ObjectCreator::DisableSceneObject(b);
  engine::DestroyImmediate(&a->gameObject());
  // The dead entry isn't counted even before anything is taken.
  EXPECT_EQ(IdleCount(typeid(TestPart)), 1u);
  EXPECT_EQ(Take<TestPart>(), b);
}

TEST_F(ObjectsPoolTest, MissingAttributesThrowArgumentErrors) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  };
  // Both are attached by hand, since neither class has a template path to load from. The second
  // stands for a subclass, where attributes of the base must not count.
  auto* stray = engine::SceneObject::Create("Stray")->AddComponent<TestNoAttributes>();
  auto* derived = engine::SceneObject::Create("Derived")->AddComponent<TestDerivedWall>();
  const Case cases[] = {
      {"fill without pool size", [this] { pool_->CreateAndFillSceneObjectPool<TestNoAttributes>(); },
       "Can't create pool for object of type pool_test::TestNoAttributes: not found PooledObjectAttribute attribute"},
      {"get without pool size", [this] { Take<TestView>(); },
       "Can't create pool for object of type pool_test::TestView: not found PooledObjectAttribute attribute"},
      {"push without pool size", [stray] { ObjectCreator::DisableSceneObject(stray); },
       "Can't create pool for object of type pool_test::TestNoAttributes: not found PooledObjectAttribute attribute"},
      {"attributes are not inherited", [derived] { ObjectCreator::DisableSceneObject(derived); },
       "Can't create pool for object of type pool_test::TestDerivedWall: not found PooledObjectAttribute attribute"},
      {"plain object without pool size", [] { ObjectCreator::Create<TestPlainNoAttributes>(); },
       "Can't create pool for object of type pool_test::TestPlainNoAttributes: not found PooledObjectAttribute attribute"},
      {"plain push without pool size",
       [] { ObjectCreator::DisableObject(std::make_shared<TestPlainNoAttributes>()); },
       "Can't create pool for object of type pool_test::TestPlainNoAttributes: not found PooledObjectAttribute attribute"},
      {"template without path", [] { game::Loader::LoadTemplate<TestNoAttributes>(); },
       "Can't load object of type pool_test::TestNoAttributes: not found TemplatePathAttribute attribute"},
      {"template path not inherited", [] { game::Loader::LoadTemplate<TestDerivedWall>(); },
       "Can't load object of type pool_test::TestDerivedWall: not found TemplatePathAttribute attribute"},
      {"window without path", [] { game::Loader::LoadWindow<TestNoAttributes>(); },
       "Can't load object of type pool_test::TestNoAttributes: not found TemplatePathAttribute attribute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A call that returns reaches ADD_FAILURE, which records a failure without throwing, so the
    // other rows still run. Only invalid_argument is caught, and its text must match exactly.
    try {
      c.call();
      ADD_FAILURE() << "no argument error";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
