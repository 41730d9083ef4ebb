/*
 * Checks that choosing a world colours everything that depends on it: the two background
 * materials, the fog, the door and obstacle materials, the player's trail and the shared colours
 * of the colour controller. The fixture registers two made-up worlds, and each test builds a level
 * scene that picks one by id. Some of these colours live in static state outside the scene, so
 * they are reset after each test.
 */
#include "src/content/world_look.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_settings.h"
#include "src/content/level_materials.h"
#include "src/content/level_scene.h"
#include "src/progress/asset_manager.h"
#include "src/progress/world_static_data.h"
#include "src/visuals/color_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

// Each colour uses a different set of channels, so a colour applied in the wrong place cannot
// match by chance, and the shade tells one world from another. Calling it again with the same
// arguments gives equal values to compare with.
std::shared_ptr<game::WorldStaticData> World(int id, float shade) {
  auto world = std::make_shared<game::WorldStaticData>();
  world->id = id;
  world->backgroundTopColor = {shade, 0.0f, 0.0f, 1.0f};
  world->backgroundMidColor = {0.0f, shade, 0.0f, 1.0f};
  world->backgroundBottomColor = {0.0f, 0.0f, shade, 1.0f};
  world->allowColor = {shade, shade, 0.0f, 1.0f};
  world->wrongColor = {shade, 0.0f, shade, 1.0f};
  world->sideParticlesColor = {0.0f, shade, shade, 1.0f};
  world->middleParticlesColor = {shade, shade, shade, 1.0f};
  return world;
}

class WorldLookTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The ids are 0 and 3, not 0 and 1, so code that took an id for a position in the list would
    // be noticed.
    game::AssetManager::SetStaticData({World(0, 0.2f), World(3, 0.8f)});
  }
  void TearDown() override {
    // The scene goes first, while the world data it was built from and the engine are still there.
    scene_.reset();
    game::AssetManager::Reset();
    game::ColorController::PlayerColor = game::ColorController::WrongColor = engine::Color::Clear();
    EngineTest::TearDown();
  }
  std::unique_ptr<game::LevelScene> scene_;
};

TEST_F(WorldLookTest, ChosenWorldColoursBackdropFogWallsAndTrail) {
  game::LevelScene::Options options;
  options.worldId = 3;
  scene_ = std::make_unique<game::LevelScene>(options);
  Step(2);
  const auto world = World(3, 0.8f);

  EXPECT_EQ(scene_->worldId(), 3);
  EXPECT_EQ(game::WorldLook::BackgroundUpper()->GetColor("_ColorTop"), world->backgroundTopColor);
  // The upper background ends in the same middle colour the lower one starts with, so no seam
  // shows between them. The fog uses that colour too, which lets distant walls melt into the
  // backdrop.
  EXPECT_EQ(game::WorldLook::BackgroundUpper()->GetColor("_ColorBottom"), world->backgroundMidColor);
  EXPECT_EQ(game::WorldLook::BackgroundLower()->GetColor("_ColorTop"), world->backgroundMidColor);
  EXPECT_EQ(game::WorldLook::BackgroundLower()->GetColor("_ColorBottom"), world->backgroundBottomColor);
  EXPECT_TRUE(engine::RenderSettings::fog());
  EXPECT_EQ(engine::RenderSettings::fogColor(), world->backgroundMidColor);
  // Walls spawn 140 ahead of the player: they must arrive nearly in full fog, not pop in clear.
  EXPECT_GT(engine::RenderSettings::FogFactor(140.0f), 0.9f);
  // Close to the player there must be no fog at all, so the fog has to start somewhere between 10
  // and 140.
  EXPECT_EQ(engine::RenderSettings::FogFactor(10.0f), 0.0f);

  const engine::Color door = game::LevelMaterials::Door()->color();
  // The door's alpha is replaced by 1 before comparing, since only its red, green and blue have to
  // match the world.
  EXPECT_EQ(engine::Color(door.r, door.g, door.b, 1.0f), world->allowColor);
  EXPECT_EQ(game::LevelMaterials::Obstacle()->color(), world->wrongColor);
  EXPECT_EQ(game::ColorController::PlayerColor, world->allowColor);
  EXPECT_EQ(game::ColorController::WrongColor, world->wrongColor);

  const auto* line = scene_->playerTransform().gameObject().GetComponentInChildren<engine::LineRenderer>(true);
  ASSERT_NE(line, nullptr);
  // The trail starts in the player's colour at 0.8 alpha and fades to nothing at its end.
  EXPECT_EQ(line->startColor(), world->allowColor.WithAlpha(0.8f));
  EXPECT_EQ(line->endColor().a, 0.0f);
}

TEST_F(WorldLookTest, UnknownWorldFallsBackToTheFirstAndSwitchingRecolours) {
  game::LevelScene::Options options;
  // No world has id 7, so the scene has to choose for itself and takes the first one registered,
  // id 0.
  options.worldId = 7;
  scene_ = std::make_unique<game::LevelScene>(options);
  EXPECT_EQ(scene_->worldId(), 0);
  EXPECT_EQ(game::ColorController::PlayerColor, World(0, 0.2f)->allowColor);
  EXPECT_EQ(scene_->worldCount(), 2);

  // An unknown id is handled differently once the scene exists: the call fails and the current
  // world stays, with no fall back to the first.
  EXPECT_FALSE(scene_->ApplyWorld(5));
  EXPECT_EQ(scene_->worldId(), 0);
  ASSERT_TRUE(scene_->ApplyWorld(3));
  EXPECT_EQ(game::ColorController::PlayerColor, World(3, 0.8f)->allowColor);
  const auto* line = scene_->playerTransform().gameObject().GetComponentInChildren<engine::LineRenderer>(true);
  ASSERT_NE(line, nullptr);
  // The trail already exists when the world is switched, so this shows that live objects are
  // recoloured and not just the shared colours.
  EXPECT_EQ(line->startColor(), World(3, 0.8f)->allowColor.WithAlpha(0.8f));
}

}  // namespace
