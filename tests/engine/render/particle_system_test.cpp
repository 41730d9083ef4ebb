#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

class ParticleSystemTest : public testing_support::EngineTest {
 protected:
  // A world-space emitter with long-lived particles and nothing emitted unless a test asks.
  engine::ParticleSystem* MakeSystem(const char* name = "Effect") {
    auto* ps = engine::SceneObject::Create(name)->AddComponent<engine::ParticleSystem>();
    auto& main = ps->main();
    main.playOnAwake = false;
    ps->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);  // it played on creation
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.startLifetime = 100.0f;
    main.duration = 100.0f;
    main.startSpeed = 1.0f;
    ps->emission().rateOverTime = 0.0f;
    return ps;
  }
};

TEST_F(ParticleSystemTest, RateOverDistanceFollowsTheEmitterMovement) {
  struct Case {
    float rate, multiplier, step;
    int frames;
  };
  const Case cases[] = {{5.0f, 1.0f, 0.1f, 100}, {1.0f, 8.0f, 0.05f, 100}, {5.0f, 1.0f, 0.0f, 100}};
  for (const Case& c : cases) {
    auto* ps = MakeSystem();
    ps->emission().rateOverDistance = c.rate;
    ps->emission().rateOverDistanceMultiplier = c.multiplier;
    ps->Play();
    ps->transform().SetPosition({0.0f, 0.0f, 3.0f});  // placed after Play: not movement
    Step();
    for (int i = 1; i <= c.frames; ++i) {
      ps->transform().SetPosition({c.step * static_cast<float>(i), 0.0f, 3.0f});
      Step();
    }
    const float expected = c.rate * c.multiplier * c.step * static_cast<float>(c.frames);
    EXPECT_NEAR(ps->particleCount(), expected, 1.0) << "rate " << c.rate << " x " << c.multiplier;
    engine::DestroyImmediate(&ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, SimulationSpeedZeroFreezesMotionAgeingAndEmission) {
  auto* ps = MakeSystem();
  ps->emission().rateOverTime = 60.0f;
  ps->emission().rateOverDistance = 10.0f;
  ps->Play();
  Step(30);
  const int count = ps->particleCount();
  ASSERT_GT(count, 0);
  const std::vector<engine::Particle> before(ps->particles().begin(), ps->particles().end());

  ps->main().simulationSpeed = 0.0f;
  ps->transform().SetPosition({5.0f, 0.0f, 0.0f});  // moved while frozen
  Step(30);
  ASSERT_EQ(ps->particleCount(), count);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(ps->particles()[i].position, before[i].position);
    EXPECT_EQ(ps->particles()[i].remainingLifetime, before[i].remainingLifetime);
  }

  // Thawing does not pay out the distance moved while frozen.
  ps->main().simulationSpeed = 1.0f;
  Step();
  EXPECT_LE(ps->particleCount(), count + 1);
}

TEST_F(ParticleSystemTest, BurstFiresOnPlayAndOncePerCycle) {
  auto* ps = MakeSystem();
  ps->main().duration = 1.0f;
  ps->main().startLifetime = 10.0f;
  ps->emission().bursts = {{0.0f, 30}};
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 0);  // fires on the first simulated frame
  Step();
  EXPECT_EQ(ps->particleCount(), 30);
  Step(50);
  EXPECT_EQ(ps->particleCount(), 30);
  Step(20);  // past one second: the looping system starts a new cycle
  EXPECT_EQ(ps->particleCount(), 60);

  ps->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->main().loop = false;
  ps->Play();
  Step(150);
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, BudgetCapsLiveParticles) {
  auto* ps = MakeSystem();
  ps->main().maxParticles = 10;
  ps->emission().bursts = {{0.0f, 50}};
  ps->Play();
  Step();
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->main().maxParticles = 4;
  Step();
  EXPECT_EQ(ps->particleCount(), 4);

  // A jump across the world owes more particles than an int holds: it fills the budget.
  ps->Clear();
  ps->emission().rateOverDistance = 1.0f;
  ps->transform().SetPosition({1.0e12f, 0.0f, 0.0f});
  Step();
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, ParticlesAgeMoveAndDie) {
  auto* ps = MakeSystem();
  ps->main().startLifetime = 0.5f;
  ps->main().startSpeed = 2.0f;
  ps->shape().enabled = false;  // straight along the emitter's forward
  ps->colorOverLifetime().enabled = true;
  ps->Emit(3);
  Step(15);  // a quarter second
  ASSERT_EQ(ps->particleCount(), 3);
  const engine::Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.position.z, 0.5f, 1e-4f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  Step(16);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

// An idle system is left out of the frame's work; Emit and Play must bring it back.
TEST_F(ParticleSystemTest, IdleSystemWakesOnEmitAndOnPlay) {
  for (const bool byPlay : {false, true}) {
    auto* ps = MakeSystem();
    ps->main().startSpeed = 2.0f;
    ps->shape().enabled = false;
    ps->emission().rateOverTime = 60.0f;
    Step(5);  // idle for a while
    if (byPlay) {
      ps->Play();
    } else {
      ps->Emit(1);
    }
    Step(30);
    ASSERT_GT(ps->particleCount(), 0) << (byPlay ? "play" : "emit");
    // The oldest particle moved for the whole half second since it was made.
    float farthest = 0.0f;
    for (const engine::Particle& p : ps->particles()) farthest = std::max(farthest, p.position.z);
    EXPECT_NEAR(farthest, 1.0f, 0.05f) << (byPlay ? "play" : "emit");
    EXPECT_EQ(ps->isPlaying(), byPlay);
    engine::DestroyImmediate(&ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, StopKeepsParticlesUnlessCleared) {
  auto* ps = MakeSystem();
  ps->emission().rateOverTime = 60.0f;
  ps->Play();
  Step(10);
  const int count = ps->particleCount();
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  Step(10);
  EXPECT_EQ(ps->particleCount(), count);
  ps->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);

  // Deactivating the object stops and clears; playOnAwake plays again on activation.
  ps->main().playOnAwake = true;
  ps->Play();
  Step(10);
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, SteppedGradientPicksEachKeyColourEvenly) {
  std::vector<engine::GradientColorKey> keys;
  for (int i = 0; i < 7; ++i) {
    keys.push_back({engine::Color(static_cast<float>(i) / 10.0f, 0.0f, 0.0f, 1.0f), (i + 1) / 7.0f});
  }
  auto* ps = MakeSystem();
  ps->main().maxParticles = 7000;
  ps->main().startColor = engine::Gradient(keys, engine::Gradient::Mode::Fixed);
  ps->Emit(7000);
  int counts[7] = {};
  for (const engine::Particle& p : ps->particles()) {
    const int key = static_cast<int>(p.startColor.r * 10.0f + 0.5f);
    ASSERT_GE(key, 0);
    ASSERT_LT(key, 7);
    ++counts[key];
  }
  for (int c : counts) EXPECT_NEAR(c, 1000, 150);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  auto run = [this]() {
    engine::Random::InitState(99);
    auto* ps = MakeSystem();
    ps->main().startSpeed = engine::MinMaxCurve(1.0f, 3.0f);
    ps->main().startSize = engine::MinMaxCurve(0.1f, 0.4f);
    ps->emission().rateOverTime = 120.0f;
    ps->Play();
    Step(20);
    std::vector<engine::Particle> out(ps->particles().begin(), ps->particles().end());
    engine::DestroyImmediate(&ps->gameObject());
    return out;
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), second.size());
  ASSERT_FALSE(first.empty());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, second[i].position);
    EXPECT_EQ(first[i].size, second[i].size);
  }
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, SeededSystemKeepsOutOfTheGlobalSequenceAndReplays) {
  auto* ps = MakeSystem();
  ps->main().randomSeed = 42;
  ps->main().startSize = engine::MinMaxCurve(0.1f, 0.4f);
  ps->emission().bursts = {{0.0f, 20}};

  engine::Random::InitState(5);
  const float expectedNext = engine::Random::Value();
  engine::Random::InitState(5);
  ps->Play();
  Step();
  ASSERT_EQ(ps->particleCount(), 20);
  EXPECT_EQ(engine::Random::Value(), expectedNext);

  const std::vector<engine::Particle> first(ps->particles().begin(), ps->particles().end());
  ps->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->Play();
  Step();
  ASSERT_EQ(ps->particleCount(), 20);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(ps->particles()[i].size, first[i].size);
}

// The lifetime fade is worked out when the records are read: it must still be the one of the
// last step that faded, whatever was changed since, and a particle born after that step keeps
// the alpha it was born with.
TEST_F(ParticleSystemTest, FadeIsThatOfTheLastFadingStep) {
  auto* ps = MakeSystem();
  ps->shape().enabled = false;
  ps->main().startLifetime = 1.0f;
  auto& fade = ps->colorOverLifetime();
  fade.enabled = true;
  fade.startAlpha = 1.0f;
  fade.endAlpha = 0.0f;
  auto alpha = [&](size_t i) { return ps->particles()[i].color.a; };

  ps->Emit(1);
  EXPECT_FLOAT_EQ(alpha(0), 1.0f);
  Step(30);  // half its life
  EXPECT_NEAR(alpha(0), 0.5f, 1e-3f);
  fade.endAlpha = 1.0f;
  EXPECT_NEAR(alpha(0), 0.5f, 1e-3f) << "settings changed after the step";

  fade.enabled = false;
  Step(15);
  EXPECT_NEAR(alpha(0), 0.5f, 1e-3f) << "a step without fading keeps the alpha";
  ps->Emit(1);
  EXPECT_FLOAT_EQ(alpha(1), 1.0f);

  fade.enabled = true;
  fade.startAlpha = 0.25f;
  Step(1);
  for (size_t i = 0; i < 2; ++i) {  // both faded by this step's settings (lifetime 1)
    EXPECT_FLOAT_EQ(alpha(i), 0.25f + 0.75f * (1.0f - ps->particles()[i].remainingLifetime)) << i;
  }

  // Born after the last step, into places a faded particle had: the new start alpha, not the
  // last step's.
  fade.startAlpha = 0.5f;
  ps->Clear();
  ps->Emit(1);
  EXPECT_FLOAT_EQ(alpha(0), 0.5f);
  ps->Emit(1);
  Step(1);
  ps->main().maxParticles = 1;  // fewer places: the first one stays, faded
  ps->Emit(1);
  const float faded = alpha(0);
  fade.startAlpha = 0.9f;
  ps->main().maxParticles = 4;
  ps->Emit(1);
  ASSERT_EQ(ps->particleCount(), 2);
  EXPECT_FLOAT_EQ(alpha(0), faded);
  EXPECT_FLOAT_EQ(alpha(1), 0.9f);
}

// particles() hands out records gathered from the simulation: they must follow every change,
// keep the order the renderer has always drawn (a dead particle's place goes to the last one),
// and survive a change of budget.
TEST_F(ParticleSystemTest, ParticleRecordsFollowEveryChange) {
  auto* ps = MakeSystem();
  ps->shape().enabled = false;
  ps->main().startSpeed = 1.0f;
  auto emitLiving = [&](float seconds) {
    ps->main().startLifetime = seconds;
    ps->Emit(1);
  };
  emitLiving(0.1f);
  emitLiving(1.0f);
  emitLiving(2.0f);
  ASSERT_EQ(ps->particles().size(), 3u);
  EXPECT_EQ(ps->particles()[0].position.z, 0.0f);

  Step(3);
  ASSERT_EQ(ps->particles().size(), 3u);
  EXPECT_GT(ps->particles()[0].position.z, 0.0f) << "records of before the step";

  Step(6);  // the short one dies: the last takes its place
  ASSERT_EQ(ps->particles().size(), 2u);
  EXPECT_EQ(ps->particles()[0].startLifetime, 2.0f);
  EXPECT_EQ(ps->particles()[1].startLifetime, 1.0f);
  const engine::Particle kept = ps->particles()[0];

  emitLiving(3.0f);
  ps->main().maxParticles = 2;  // fewer: the first ones stay, unchanged
  ps->Play();
  ASSERT_EQ(ps->particles().size(), 2u);
  EXPECT_EQ(ps->particles()[0].position, kept.position);
  EXPECT_EQ(ps->particles()[0].remainingLifetime, kept.remainingLifetime);
  EXPECT_EQ(ps->particles()[1].startLifetime, 1.0f);

  ps->Clear();
  EXPECT_TRUE(ps->particles().empty());
}

}  // namespace
