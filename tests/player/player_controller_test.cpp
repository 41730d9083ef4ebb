/*
 * Drives a complete player object, built from its template, through start, death and respawn, and
 * checks what the calls switch, move and colour. The fixture wires the listener, camera, screen
 * and player in that order, then hands the steering control to the player through Init. Tests call
 * the player, step the engine loop where time matters, and read the trail, the particle system and
 * the halo sprites. World colours travel another way: a test sets the current world and fires the
 * world-changed event. That event hub and the current world are static, so they are cleared around
 * each test.
 */
#include "src/player/player_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "src/content/main_camera.h"
#include "src/content/player_template.h"
#include "src/player/game_screen.h"
#include "src/player/line_controller.h"
#include "src/player/player_control_behaviour.h"
#include "src/player/player_particle_controller.h"
#include "src/player/player_trail_controller.h"
#include "src/core/ui_event_manager.h"
#include "src/player/user_action_listener.h"
#include "src/progress/world_module.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector3;

class PlayerControllerTest : public testing_support::EngineTest {
 protected:
  // Static state is cleared first, so that neither a subscriber nor a world left by another test
  // can reach the new player. The screen gets its camera before the player is built, and Init
  // comes last because it needs the control, which itself needs the player's transform.
  void SetUp() override {
    EngineTest::SetUp();
    game::UIEventManager::Reset();
    game::GameScreen::Reset();
    game::WorldModule::currentWorld.reset();
    listener_ = engine::SceneObject::Create("Listener")->AddComponent<game::UserActionListener>();
    auto* camera = game::BuildMainCamera(*engine::SceneObject::Create("Main Camera"));
    engine::SceneObject::Create("GameScreen")->AddComponent<game::GameScreen>()->_mainCamera = camera;
    root_ = engine::SceneObject::Create("Player");
    player_ = game::BuildPlayer(*root_);
    control_ = std::make_unique<game::PlayerControlBehaviour>(*listener_, *player_->cachedTransform());
    player_->Init(*control_);
    particles_ = root_->GetComponent<game::PlayerParticleController>();
    line_ = root_->GetComponentInChildren<game::LineController>(true);
  }
  void TearDown() override {
    game::UIEventManager::Reset();
    game::WorldModule::currentWorld.reset();
    control_.reset();
    EngineTest::TearDown();
  }

  // Reads the state in the hierarchy, so a part under an inactive parent counts as inactive. The
  // result of Find is used unchecked, and the path must therefore exist.
  bool Active(const char* path) { return root_->Find(path)->gameObject().activeInHierarchy(); }
  // Needs a registered behaviour, which Init has provided by the time SetUp returns.
  bool Steerable() const { return control_->behaviour()->IsAvailable; }

  game::UserActionListener* listener_ = nullptr;
  engine::SceneObject* root_ = nullptr;
  game::PlayerController* player_ = nullptr;
  std::unique_ptr<game::PlayerControlBehaviour> control_;
  game::PlayerParticleController* particles_ = nullptr;
  game::LineController* line_ = nullptr;
};

TEST_F(PlayerControllerTest, StartDeathAndRespawnSwitchTheRightParts) {
  EXPECT_TRUE(listener_->HasBehaviourRegistered<game::PlayerActionBehaviour>());

  // Level start: show, speed, start.
  player_->ResetPlayer();
  EXPECT_FALSE(Steerable());
  player_->ShowPlayer();
  player_->SetSpeed(70.0f);
  player_->StartGame();
  EXPECT_TRUE(Steerable());
  EXPECT_TRUE(Active("Body"));
  EXPECT_FALSE(Active("Blow"));
  EXPECT_TRUE(Active("Trail"));
  EXPECT_TRUE(Active("Halo/Outline"));
  EXPECT_TRUE(Active("Halo/OutlineInner"));
  EXPECT_TRUE(particles_->_particleSystem->isPlaying());
  Step(30);
  EXPECT_GT(line_->points().size(), 1u);

  // Death.
  player_->DestroyPlayer();
  EXPECT_FALSE(Steerable());
  EXPECT_FALSE(Active("Body"));
  EXPECT_TRUE(Active("Blow"));
  EXPECT_TRUE(player_->_blowEffect->isPlaying());
  EXPECT_FALSE(Active("Trail"));
  EXPECT_FALSE(Active("Halo/Outline"));
  EXPECT_FALSE(Active("Halo/OutlineInner"));
  EXPECT_FALSE(particles_->_particleSystem->isPlaying());
  EXPECT_EQ(line_->points().size(), 1u);

  // Continue: reset, appear, then start again.
  root_->transform().SetPosition({2.0f, 0.0f, 0.0f});
  player_->ResetPlayer();
  EXPECT_EQ(root_->transform().position(), Vector3(0, 0, 0));
  int completed = 0;
  // The scale drops to zero within the call, before any frame has run. The callback must come
  // after the 17th frame and by the 19th, so the growth takes between 0.283 s and 0.317 s.
  player_->AppearPlayer([&completed] { ++completed; });
  EXPECT_EQ(root_->transform().localScale(), Vector3(0, 0, 0));
  EXPECT_TRUE(Active("Body"));
  Step(17);  // 0.283 s
  EXPECT_EQ(completed, 0);
  Step(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(root_->transform().localScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(Steerable());
  player_->ShowPlayer();
  player_->StartGame();
  EXPECT_TRUE(Steerable());
  EXPECT_FALSE(Active("Blow"));
  EXPECT_TRUE(Active("Trail"));

  player_->AppearPlayer(nullptr);  // completes silently
  Step(30);
  EXPECT_EQ(root_->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(PlayerControllerTest, TrailDriftsExpiresAndRestartsClean) {
  player_->ShowPlayer();
  player_->SetSpeed(60.0f);
  player_->DisablePlayerControl();  // the test places the player itself
  line_->lifetime = 0.5f;
  // Twenty steps of 0.05 s make 1 s, twice the lifetime, so points have expired by the end. The
  // player goes from x = -2.0 to 1.8 in steps of 0.2.
  for (int i = 0; i < 20; ++i) {
    root_->transform().SetPosition({i * 0.2f - 2.0f, 0.0f, 0.0f});
    engine::Loop::Step(0.05f);
  }
  const auto& points = line_->points();
  ASSERT_GT(points.size(), 2u);
  EXPECT_EQ(points[0], root_->transform().position());
  // Older points sit further back along -Z and higher, on the 10-degree slope.
  const Vector3 oldest = points.back();
  EXPECT_LT(oldest.z, -1.0f);
  EXPECT_NEAR(oldest.y / oldest.z, -0.1736482f / 0.9848077f, 1e-3f);
  // Nothing older than the lifetime survives.
  EXPECT_LE(points.size() - 1, 11u);
  // At speed 60 a point drifts 60 * 0.985 = 59.1 units along Z in a second, so 0.55 s, the
  // lifetime plus one step, bounds it at about -32.5.
  const float zBound = -60.0f * 0.9848077f * (0.5f + 0.05f);
  for (const Vector3& p : points) EXPECT_GT(p.z, zBound);

  // Blowing up drops the old points. After one step the line holds just two, both at the player,
  // so no segment links the new trail to the old one.
  player_->BlowPlayer();
  player_->ShowPlayer();
  engine::Loop::Step(0.05f);
  ASSERT_EQ(line_->points().size(), 2u);
  EXPECT_EQ(line_->points()[0], root_->transform().position());
  EXPECT_EQ(line_->points()[1], root_->transform().position());
}

TEST_F(PlayerControllerTest, HaloFollowsTheLevelSpeed) {
  particles_->_startLifetime = 0.5f;
  particles_->_startSize = engine::MinMaxCurve(0.1f, 0.3f);
  particles_->_startCount = 4.0f;
  struct Case {
    float speed;
    float outer, inner, lifetime, sizeMin, sizeMax, rate;
  };
  // With r = speed / 70, the lifetime is 0.5 / r, the sizes grow with r and the rate with r cubed:
  // at 140, r is 2 and the rate is 4 * 8 = 32. The rings grow linearly between 70 and 115, so 92.5
  // lies halfway and gives 1.25, midway from 1.1 to 1.4; outside that range they keep the end
  // value.
  const std::vector<Case> cases = {
      {35.0f, 1.1f, 1.05f, 1.0f, 0.05f, 0.15f, 0.5f},      // below the reference: rings stay small
      {70.0f, 1.1f, 1.05f, 0.5f, 0.1f, 0.3f, 4.0f},        // the reference speed gives the set values
      {92.5f, 1.25f, 1.125f, 0.5f / (92.5f / 70.0f), 0.1f * 92.5f / 70.0f, 0.3f * 92.5f / 70.0f,
       4.0f * (92.5f / 70.0f) * (92.5f / 70.0f) * (92.5f / 70.0f)},
      {115.0f, 1.4f, 1.2f, 0.5f / (115.0f / 70.0f), 0.1f * 115.0f / 70.0f, 0.3f * 115.0f / 70.0f,
       4.0f * (115.0f / 70.0f) * (115.0f / 70.0f) * (115.0f / 70.0f)},
      {140.0f, 1.4f, 1.2f, 0.25f, 0.2f, 0.6f, 32.0f},      // twice the reference; rings capped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    player_->SetSpeed(c.speed);
    const auto* ps = particles_->_particleSystem;
    EXPECT_FLOAT_EQ(particles_->_outlineSprite->transform().localScale().x, c.outer);
    EXPECT_FLOAT_EQ(particles_->_outlineSprite->transform().localScale().y, c.outer);
    EXPECT_FLOAT_EQ(particles_->_outlineSprite->transform().localScale().z, 1.0f);
    EXPECT_FLOAT_EQ(particles_->_outlineInnerSprite->transform().localScale().x, c.inner);
    EXPECT_FLOAT_EQ(ps->main().startLifetimeMultiplier, c.lifetime);
    EXPECT_EQ(ps->main().startSize.mode, engine::MinMaxCurve::Mode::TwoConstants);
    EXPECT_FLOAT_EQ(ps->main().startSize.constantMin, c.sizeMin);
    EXPECT_FLOAT_EQ(ps->main().startSize.constantMax, c.sizeMax);
    EXPECT_FLOAT_EQ(ps->emission().rateOverDistanceMultiplier, c.rate);
  }
  // A stopped level keeps the last lifetime instead of an infinite one.
  player_->SetSpeed(0.0f);
  // 0.25 comes from the last table row, speed 140, so a row added after it changes this
  // expectation. The rate involves no division by the speed and simply falls to 0.
  EXPECT_FLOAT_EQ(particles_->_particleSystem->main().startLifetimeMultiplier, 0.25f);
  EXPECT_EQ(particles_->_particleSystem->emission().rateOverDistanceMultiplier, 0.0f);
}

TEST_F(PlayerControllerTest, WorldChangeRecoloursLineAndHaloAtOnce) {
  auto world = std::make_shared<game::WorldStaticData>();
  world->backgroundTopColor = {0.0f, 0.0f, 1.0f, 1.0f};
  world->backgroundMidColor = {0.1f, 0.0f, 1.0f, 1.0f};
  world->backgroundBottomColor = {0.2f, 0.0f, 1.0f, 1.0f};
  world->allowColor = {0.2f, 0.9f, 0.4f, 1.0f};
  world->wrongColor = {0.4f, 0.0f, 1.0f, 1.0f};
  world->sideParticlesColor = {0.1f, 0.2f, 0.3f, 0.5f};
  world->middleParticlesColor = {0.7f, 0.6f, 0.5f, 0.5f};
  // Nothing applied yet: the trail keeps its colours.
  const engine::Color before = particles_->_outlineSprite->color();
  // With no current world the event must change nothing, rather than read colours through a null
  // pointer.
  game::UIEventManager::OnWorldChanged.Invoke();
  EXPECT_EQ(particles_->_outlineSprite->color(), before);

  game::WorldModule::currentWorld = std::make_shared<game::WorldData>(world, true, true);
  game::UIEventManager::OnWorldChanged.Invoke();

  const auto* line = root_->GetComponentInChildren<engine::LineRenderer>(true);
  // The line takes the hue of allowColor but its own alpha, 0.8 at the start and 0 at the end.
  EXPECT_EQ(line->startColor(), engine::Color(0.2f, 0.9f, 0.4f, 0.8f));
  EXPECT_EQ(line->endColor(), engine::Color(0.2f, 0.9f, 0.4f, 0.0f));
  // The halo sprites come out opaque, although the world's particle colours carry an alpha of 0.5.
  EXPECT_EQ(particles_->_outlineSprite->color(), engine::Color(0.7f, 0.6f, 0.5f, 1.0f));
  EXPECT_EQ(particles_->_outlineInnerSprite->color(), engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
  // A stepped gradient with key i at (i + 1) / 7, picked at random.
  const engine::MinMaxGradient& start = particles_->_particleSystem->main().startColor;
  ASSERT_EQ(start.mode, engine::MinMaxGradient::Mode::RandomColor);
  EXPECT_EQ(start.gradient.mode(), engine::Gradient::Mode::Fixed);
  const engine::Color expected[] = {world->backgroundTopColor,    world->backgroundMidColor, world->backgroundBottomColor,
                                    world->allowColor,            world->wrongColor,         world->sideParticlesColor,
                                    world->middleParticlesColor};
  ASSERT_EQ(start.gradient.colorKeys().size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(start.gradient.colorKeys()[i].color, expected[i]);
    // Key 0 sits at 1/7 and key 6 at exactly 1, so the seven colours share the range in equal
    // steps.
    EXPECT_FLOAT_EQ(start.gradient.colorKeys()[i].time, (i + 1) / 7.0f);
  }

  // A destroyed trail no longer answers the hub.
  engine::DestroyImmediate(root_);
  // No expectation follows: the test passes if the call returns, since a subscription left behind
  // would run on a destroyed object.
  game::UIEventManager::OnWorldChanged.Invoke();
}

}  // namespace
