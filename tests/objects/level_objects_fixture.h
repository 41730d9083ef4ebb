#pragma once
// The scene's pools with the authored level templates, a level root to build walls under, and
// wall records made as the generator makes them.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "engine/core/scene_object.h"
#include "src/content/level_templates.h"
#include "src/core/main_constants.h"
#include "src/level/wall_data.h"
#include "src/pooling/loader.h"
#include "src/pooling/object_creator.h"
#include "src/pooling/objects_pool.h"
#include "src/objects/wall_part_ref.h"
#include "support/engine_fixture.h"

namespace level_objects_test {

class LevelObjectsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::Loader::ClearAllPreloadElements();
    game::LevelTemplates::Register();
    auto* poolObject = engine::SceneObject::Create("Pool");
    poolObject->SetActive(false);
    holder_ = engine::SceneObject::Create("Holder", &poolObject->transform());
    pool_ = poolObject->AddComponent<game::ObjectsPool>();
    pool_->_poolHolder = &holder_->transform();
    poolObject->SetActive(true);
    game::ObjectCreator::Initialize(pool_);
    level_ = engine::SceneObject::Create("Level");
  }
  void TearDown() override {
    game::ObjectCreator::Initialize(nullptr);
    game::Loader::ClearAllPreloadElements();
    EngineTest::TearDown();
  }

  // A wall record with a door of score 10 at `doorPosition`, as the generator makes it.
  static std::shared_ptr<game::WallData> NewWallRecord(float doorPosition, game::WallSettings settings = {}) {
    auto record = game::ObjectCreator::Create<game::WallData>(true);
    record->Init(game::NewWallPartRecord(doorPosition, game::MainConstants::WallWidth, 10), settings);
    return record;
  }

  size_t IdleScene(const std::type_info& type) const {
    const auto* pool = pool_->FindScenePool(type);
    return pool != nullptr ? pool->Count() : 0;
  }
  size_t IdlePlain(const std::type_info& type) const {
    const auto* pool = pool_->FindObjectPool(type);
    return pool != nullptr ? pool->Count() : 0;
  }

  engine::SceneObject* holder_ = nullptr;
  engine::SceneObject* level_ = nullptr;
  game::ObjectsPool* pool_ = nullptr;
};

}  // namespace level_objects_test
