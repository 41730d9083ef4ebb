#include "src/visuals/world_visual_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "src/content/world_backdrop.h"
#include "src/core/ui_event_manager.h"
#include "src/level/level_controller.h"
#include "src/objects/wall_door.h"
#include "src/objects/wall_obstacle_part.h"
#include "src/progress/asset_manager.h"
#include "src/progress/world_static_data.h"
#include "src/visuals/color_controller.h"
#include "src/visuals/fog_sprite.h"
#include "src/visuals/game_colored_element.h"
#include "support/level_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

// Spreads one shade over different channels so that mixed-up colours show: with 0.2 the top is
// (0.2, 0, 0) and the middle (0, 0.2, 0). Two worlds with different shades share no colour, so a
// colour left over from the previous world fails the comparison too.
std::shared_ptr<game::WorldStaticData> World(int id, float shade) {
  auto world = std::make_shared<game::WorldStaticData>();
  world->id = id;
  world->backgroundTopColor = {shade, 0.0f, 0.0f, 1.0f};
  world->backgroundMidColor = {0.0f, shade, 0.0f, 1.0f};
  world->backgroundBottomColor = {0.0f, 0.0f, shade, 1.0f};
  world->backgroundTemplate = "Prefabs/Backgrounds/World" + std::to_string(id);
  world->allowColor = {shade, shade, 0.0f, 1.0f};
  world->wrongColor = {shade, 0.0f, shade, 1.0f};
  world->sideParticlesColor = {0.0f, shade, shade, 1.0f};
  world->middleParticlesColor = {shade, shade, shade, 1.0f};
  return world;
}

// Doors and the trail are compared by red, green and blue alone: their shown alpha is replaced by
// 1, the alpha World gives its colours.
engine::Color Opaque(const engine::Color& c) { return c.WithAlpha(1.0f); }

// Every themed thing as the scene shows it, each next to the world colour it must wear.
struct Themed {
  std::string what;
  engine::Color shown;
  engine::Color expected;
};

class WorldVisualControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fresh game's hub: listeners an earlier test left behind belong to objects long gone.
    game::UIEventManager::Reset();
    // Ids 0 and 3 are the known worlds; the tests use 5, 7 and 9 as ids outside this set.
    game::AssetManager::SetStaticData({World(0, 0.2f), World(3, 0.8f)});
  }
  void TearDown() override {
    // The scene goes first, while the static data it was built from is still installed.
    scene_.reset();
    game::AssetManager::Reset();
    // These colours are static and outlive the scene, so the next test would otherwise start with
    // this one's.
    game::ColorController::PlayerColor = game::ColorController::WrongColor = engine::Color::Clear();
    EngineTest::TearDown();
  }

  // The live (not dying) backdrops under the scene's background container.
  std::vector<game::WorldBackdrop*> Backdrops() const {
    std::vector<game::WorldBackdrop*> all, live;
    scene_->worldVisualController()._backgroundContainer->GetComponentsInChildren(all);
    for (auto* backdrop : all) {
      // A replaced backdrop can still hang under the container until its destruction has run, so
      // it is left out of the count.
      if (!backdrop->gameObject().IsDestroying()) live.push_back(backdrop);
    }
    return live;
  }

  template <class T>
  std::vector<T*> InLevel() const {
    // Searches below the level controller's object, so an empty result means that no wall with
    // such a part has been spawned yet.
    std::vector<T*> found;
    scene_->controller().gameObject().GetComponentsInChildren(found);
    return found;
  }

  // Collects the shown colours without judging them, so that one run can report each mismatch by
  // name. The world passed in supplies the expected side; it need not be the object the scene
  // itself uses.
  std::vector<Themed> Read(const game::WorldStaticData& w) const {
    std::vector<Themed> themed;
    const auto backdrops = Backdrops();
    // A fatal assertion cannot be used in a function that returns a value, hence the plain
    // expectation followed by a guard before the first element is read.
    EXPECT_EQ(backdrops.size(), 1u);
    if (!backdrops.empty()) {
      const auto* ceiling = backdrops[0]->gameObject().Find("Ceiling")->gameObject().GetComponent<engine::MeshRenderer>();
      const auto* floor = backdrops[0]->gameObject().Find("Floor")->gameObject().GetComponent<engine::MeshRenderer>();
      themed.push_back({"ceiling top", ceiling->sharedMaterial()->GetColor("_ColorTop"), w.backgroundTopColor});
      // The middle colour is expected at the ceiling's lower edge, the floor's upper edge, the
      // camera background and the fog, so that no seam shows at the horizon.
      themed.push_back({"ceiling horizon", ceiling->sharedMaterial()->GetColor("_ColorBottom"), w.backgroundMidColor});
      themed.push_back({"floor horizon", floor->sharedMaterial()->GetColor("_ColorTop"), w.backgroundMidColor});
      themed.push_back({"floor bottom", floor->sharedMaterial()->GetColor("_ColorBottom"), w.backgroundBottomColor});
    }
    themed.push_back({"horizon", scene_->camera().backgroundColor(), w.backgroundMidColor});
    themed.push_back({"fog", engine::RenderSettings::fogColor(), w.backgroundMidColor});

    for (auto* door : InLevel<game::WallDoor>()) {
      themed.push_back({"door", Opaque(door->_renderer->sharedMaterial()->color()), w.allowColor});
    }
    for (auto* obstacle : InLevel<game::WallObstaclePart>()) {
      themed.push_back({"obstacle", obstacle->_renderer->sharedMaterial()->color(), w.wrongColor});
    }
    for (const auto& side : scene_->worldVisualController()._sideParticles) {
      themed.push_back({"side streaks", side->main().startColor.color, w.sideParticlesColor});
    }
    // An empty list would let the loop below pass without comparing anything.
    EXPECT_FALSE(scene_->worldVisualController()._middleParticles.empty());
    for (const auto& middle : scene_->worldVisualController()._middleParticles) {
      themed.push_back({"middle motes", middle->main().startColor.color, w.middleParticlesColor});
    }
    // The true argument extends the search to inactive objects, so the trail is found even while
    // it is switched off.
    const auto* line = scene_->playerTransform().gameObject().GetComponentInChildren<engine::LineRenderer>(true);
    themed.push_back({"trail", Opaque(line->startColor()), w.allowColor});
    // The halo's start colours are the world's seven colours.
    const auto& halo = scene_->worldVisualController()._playerParticle->main().startColor;
    const auto colors = w.Colors();
    EXPECT_EQ(halo.gradient.colorKeys().size(), colors.size());
    // Bounded by both sizes: a wrong number of keys is reported by the check above and does not
    // lead to a read past either end.
    for (size_t i = 0; i < halo.gradient.colorKeys().size() && i < colors.size(); ++i) {
      themed.push_back({"halo " + std::to_string(i), halo.gradient.colorKeys()[i].color, colors[i]});
    }
    themed.push_back({"player colour", game::ColorController::PlayerColor, w.allowColor});
    themed.push_back({"wrong colour", game::ColorController::WrongColor, w.wrongColor});
    return themed;
  }

  void ExpectWorn(const game::WorldStaticData& w) const {
    for (const Themed& t : Read(w)) EXPECT_EQ(t.shown, t.expected) << t.what;
  }

  std::unique_ptr<testing_support::LevelScene> scene_;
};

TEST_F(WorldVisualControllerTest, WorldChangeRecoloursEveryThemedElementOnScreen) {
  testing_support::LevelScene::Options options;
  options.worldId = 0;
  scene_ = std::make_unique<testing_support::LevelScene>(options);
  scene_->StartGame();
  for (int i = 0; i < 120 && InLevel<game::WallDoor>().empty(); ++i) Step();
  ASSERT_FALSE(InLevel<game::WallDoor>().empty());
  ASSERT_FALSE(InLevel<game::WallObstaclePart>().empty());
  ExpectWorn(*World(0, 0.2f));

  ASSERT_TRUE(scene_->ApplyWorld(3));
  Step();
  EXPECT_EQ(scene_->worldId(), 3);
  ExpectWorn(*World(3, 0.8f));
  for (const auto& side : scene_->worldVisualController()._sideParticles) EXPECT_TRUE(side->isPlaying());
  for (const auto& middle : scene_->worldVisualController()._middleParticles) EXPECT_TRUE(middle->isPlaying());

  // Walls fade in from the fog: nearly full where they spawn, none next to the player.
  EXPECT_TRUE(engine::RenderSettings::fog());
  EXPECT_GT(engine::RenderSettings::FogFactor(140.0f), 0.9f);
  EXPECT_EQ(engine::RenderSettings::FogFactor(10.0f), 0.0f);
}

TEST_F(WorldVisualControllerTest, SameWorldAgainMakesAFreshBackgroundAndUnknownOnesChangeNothing) {
  testing_support::LevelScene::Options options;
  options.worldId = 7;
  scene_ = std::make_unique<testing_support::LevelScene>(options);
  EXPECT_EQ(scene_->worldId(), 0);
  EXPECT_EQ(scene_->worldCount(), 2);
  Step();
  engine::SceneObject* first = scene_->worldVisualController().background();
  ASSERT_NE(first, nullptr);

  EXPECT_FALSE(scene_->ApplyWorld(5));
  EXPECT_EQ(scene_->worldVisualController().background(), first);
  ASSERT_TRUE(scene_->ApplyWorld(0));
  ASSERT_TRUE(scene_->ApplyWorld(0));  // twice in one frame: still one background left
  Step();
  EXPECT_NE(scene_->worldVisualController().background(), first);
  EXPECT_EQ(Backdrops().size(), 1u);
  EXPECT_EQ(scene_->worldVisualController()._backgroundContainer->transform().childCount(), 1u);
  ExpectWorn(*World(0, 0.2f));
}

TEST_F(WorldVisualControllerTest, MissingBackgroundTemplateIsReportedAndTheRestStillApplies) {
  scene_ = std::make_unique<testing_support::LevelScene>();
  auto odd = World(9, 0.5f);
  odd->backgroundTemplate = "Prefabs/Backgrounds/Nowhere";
  engine::LogCapture log;
  scene_->worldVisualController().ApplyWorld(*odd);
  Step();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(scene_->worldVisualController().background(), nullptr);
  EXPECT_EQ(game::ColorController::PlayerColor, odd->allowColor);
  EXPECT_EQ(engine::RenderSettings::fogColor(), odd->backgroundMidColor);
}

// A world-coloured interface element: a label, an image and a tinted image.
game::GameColoredElement* ColoredElement(const char* name) {
  engine::SceneObject* object = engine::SceneObject::Create(name);
  auto* element = object->AddComponent<game::GameColoredElement>();
  // The null entry stands for an unfilled slot in the list: colouring has to skip it and still
  // reach the images.
  element->_playerColorLabels = {object->AddComponent<engine::TextLabel>(), nullptr};
  element->_playerColorImages = {engine::SceneObject::Create("Image", &object->transform())->AddComponent<engine::Image>()};
  element->_playerTintedColorImages = {
      engine::SceneObject::Create("Tinted", &object->transform())->AddComponent<engine::Image>()};
  return element;
}

// Labels and plain images take the colour unchanged; the tinted image takes 0.75 of each channel
// at full alpha, so a door colour of 0.8 gives 0.6.
void ExpectColoured(const game::GameColoredElement& element, const engine::Color& door, const char* what) {
  EXPECT_EQ(element._playerColorLabels[0]->color(), door) << what;
  EXPECT_EQ(element._playerColorImages[0]->color(), door) << what;
  const engine::Color tinted = element._playerTintedColorImages[0]->color();
  EXPECT_FLOAT_EQ(tinted.r, door.r * 0.75f) << what;
  EXPECT_FLOAT_EQ(tinted.g, door.g * 0.75f) << what;
  EXPECT_FLOAT_EQ(tinted.b, door.b * 0.75f) << what;
  EXPECT_EQ(tinted.a, 1.0f) << what;
}

TEST_F(WorldVisualControllerTest, InterfaceElementsTakeTheWorldColourWhenTheyStartAndOnEveryChange) {
  scene_ = std::make_unique<testing_support::LevelScene>();
  game::GameColoredElement* early = ColoredElement("Early");
  game::GameColoredElement* doomed = ColoredElement("Doomed");
  auto* fogged = engine::SceneObject::Create("Fogged")->AddComponent<game::FogSprite>();
  fogged->_sprite = fogged->gameObject().AddComponent<engine::SpriteRenderer>();
  fogged->_sprite->SetColor({1.0f, 0.5f, 1.0f, 0.5f});
  Step();
  ExpectColoured(*early, World(0, 0.2f)->allowColor, "started");
  EXPECT_EQ(fogged->_sprite->color(), engine::Color(0.0f, 0.1f, 0.0f, 0.5f));

  engine::Destroy(&doomed->gameObject());
  Step();
  ASSERT_TRUE(scene_->ApplyWorld(3));
  ExpectColoured(*early, World(3, 0.8f)->allowColor, "recoloured");
  game::GameColoredElement* late = ColoredElement("Late");
  Step();
  ExpectColoured(*late, World(3, 0.8f)->allowColor, "started after the change");
  // Tinted once, by the fog it started in.
  EXPECT_EQ(fogged->_sprite->color(), engine::Color(0.0f, 0.1f, 0.0f, 0.5f));
}

}  // namespace
