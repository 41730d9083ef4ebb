#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/render_list.h"

namespace engine {
namespace {
constexpr float kTwoPi = 6.28318530718f;
const Vector3 kGravity{0.0f, -9.81f, 0.0f};

// Far more than any budget: a jump across the world owes a full budget, not an int overflow.
constexpr float kMaxOwed = 1.0e6f;

// Whole particles owed by `carry` after adding `amount`; the fraction stays for later frames.
int TakeWhole(float& carry, float amount) {
  if (!(amount > 0.0f)) return 0;
  carry += amount;
  if (!(carry < kMaxOwed)) {
    carry = 0.0f;
    return static_cast<int>(kMaxOwed);
  }
  const float whole = std::floor(carry);
  carry -= whole;
  return static_cast<int>(whole);
}

// Ages, moves and fades the live particles, a dead one swapped for the last; returns how many
// live. The hottest loop of a frame: one copy per setting pair keeps its branches out, and the
// settings arrive as values so the particle stores do not make them reload.
template <bool kPull, bool kFade>
int Age(Particle* live, int count, float dt, Vector3 gravityStep, float startAlpha, float endAlpha) {
  const float alphaSpan = endAlpha - startAlpha;
  for (int i = 0; i < count;) {
    Particle& p = live[i];
    const float remaining = p.remainingLifetime - dt;
    if (remaining <= 0.0f) {
      p = live[--count];
      continue;
    }
    p.remainingLifetime = remaining;
    if constexpr (kPull) p.velocity += gravityStep;
    p.position += p.velocity * dt;
    if constexpr (kFade) {
      // A live particle has 0 < remaining <= startLifetime, so the age needs no clamp.
      const float age = p.startLifetime > 0.0f ? 1.0f - remaining / p.startLifetime : 1.0f;
      p.color.a = p.startColor.a * (startAlpha + alphaSpan * age);
    }
    ++i;
  }
  return count;
}
}  // namespace

ParticleSystem::ParticleSystem() { RenderList<ParticleSystem>::Add(this); }
ParticleSystem::~ParticleSystem() { RenderList<ParticleSystem>::Remove(this); }

void ParticleSystem::EnsureCapacity() {
  const auto wanted = static_cast<size_t>(std::max(main_.maxParticles, 0));
  if (particles_.size() == wanted) return;
  particles_.resize(wanted);
  particles_.shrink_to_fit();
  count_ = std::min(count_, static_cast<int>(wanted));
}

void ParticleSystem::Play() {
  EnsureCapacity();
  if (playing_) return;
  playing_ = true;
  Runtime::Get().WakeUpdate(this);
  emitting_ = true;
  time_ = 0.0f;
  nextBurst_ = 0;
  timeCarry_ = 0.0f;
  distanceCarry_ = 0.0f;
  // Distance counts from the first simulated frame, so placing the emitter right after Play
  // (a pooled effect moved into place) is not taken for movement.
  hasLastPosition_ = false;
  if (main_.randomSeed != 0) {
    // The same seeding as engine::Random, so a seeded effect is as good a sequence.
    rng_[0] = main_.randomSeed;
    for (int i = 1; i < 4; ++i) rng_[i] = rng_[i - 1] * 1812433253u + 1u;
  }
}

inline float ParticleSystem::Draw() {
  if (main_.randomSeed == 0) return Random::Value();
  uint32_t t = rng_[0] ^ (rng_[0] << 11);
  rng_[0] = rng_[1];
  rng_[1] = rng_[2];
  rng_[2] = rng_[3];
  rng_[3] = rng_[3] ^ (rng_[3] >> 19) ^ (t ^ (t >> 8));
  return static_cast<float>(rng_[3] >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
  playing_ = false;
  emitting_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { count_ = 0; }

void ParticleSystem::Emit(int count) {
  EnsureCapacity();
  Runtime::Get().WakeUpdate(this);
  const Vector3 here = transform().position();
  EmitAt(count, here, here);
}

void ParticleSystem::OnEnable() {
  hasLastPosition_ = false;
  if (main_.playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
  // Only Play and Emit end idleness, and both wake it.
  if (!playing_ && count_ == 0) {
    Runtime::Get().SleepUpdate(this);
    return;
  }
  Simulate(main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
  // Idle: nothing to move or emit, and Play forgets the last position anyway.
  if (!playing_ && count_ == 0) return;
  // Only emission reads where the emitter is. One with nothing left to emit skips the parent
  // walk and forgets the last place, so distance emission switched on later counts from then.
  const bool placed = playing_ && emitting_ && MayEmit();
  const Vector3 here = placed ? transform().position() : Vector3(0.0f);
  hasLastPosition_ = hasLastPosition_ && placed;
  const float dt = seconds * main_.simulationSpeed;
  if (!(dt > 0.0f)) {
    // Frozen: movement meanwhile must not come out as a burst later.
    lastPosition_ = here;
    hasLastPosition_ = placed;
    return;
  }
  EnsureCapacity();

  const bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
  const Vector3 gravity = kGravity * main_.gravityModifier * dt;
  // Without gravity there is nothing to turn into the emitter's space (and no parents to walk).
  const bool turn = local && main_.gravityModifier != 0.0f;
  const Vector3 gravityStep = turn ? glm::inverse(transform().rotation()) * gravity : gravity;
  const float startAlpha = colorOverLifetime_.startAlpha;
  const float endAlpha = colorOverLifetime_.endAlpha;
  Particle* const live = particles_.data();
  const bool pull = gravityStep != Vector3(0.0f);
  if (colorOverLifetime_.enabled) {
    count_ = pull ? Age<true, true>(live, count_, dt, gravityStep, startAlpha, endAlpha)
                  : Age<false, true>(live, count_, dt, gravityStep, startAlpha, endAlpha);
  } else {
    count_ = pull ? Age<true, false>(live, count_, dt, gravityStep, startAlpha, endAlpha)
                  : Age<false, false>(live, count_, dt, gravityStep, startAlpha, endAlpha);
  }

  if (playing_ && emitting_) {
    const auto& bursts = emission_.bursts;
    auto fireBursts = [&](float upTo) {
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= upTo) {
        EmitAt(bursts[nextBurst_].count, here, here);
        ++nextBurst_;
      }
    };
    time_ += dt;
    const float duration = main_.duration;
    fireBursts(std::min(time_, duration));
    if (time_ >= duration) {
      if (!main_.loop) {
        emitting_ = false;
      } else if (duration > 0.0f) {
        while (time_ >= duration) {
          time_ -= duration;
          nextBurst_ = 0;
          fireBursts(time_);
        }
      } else {
        time_ = 0.0f;
        nextBurst_ = 0;
      }
    }
    if (emission_.enabled) {
      const float overTime = Pick(emission_.rateOverTime) * emission_.rateOverTimeMultiplier * dt;
      EmitAt(TakeWhole(timeCarry_, overTime), here, here);
      if (hasLastPosition_) {
        const float moved = glm::length(here - lastPosition_);
        const float overDistance =
            Pick(emission_.rateOverDistance) * emission_.rateOverDistanceMultiplier * moved;
        EmitAt(TakeWhole(distanceCarry_, overDistance), lastPosition_, here);
      }
    }
  }
  lastPosition_ = here;
  hasLastPosition_ = placed;
  if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

bool ParticleSystem::MayEmit() const {
  auto zero = [](const MinMaxCurve& rate) { return !rate.needsDraw() && rate.constant() == 0.0f; };
  return main_.loop || nextBurst_ < emission_.bursts.size() ||
         (emission_.enabled && !(zero(emission_.rateOverTime) && zero(emission_.rateOverDistance)));
}

void ParticleSystem::EmitAt(int count, const Vector3& fromWorld, const Vector3& toWorld) {
  const int room = static_cast<int>(particles_.size()) - count_;
  count = std::min(count, room);
  if (count <= 0) return;
  const bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World;
  const Quaternion rotation = world ? transform().rotation() : IdentityRotation();
  for (int k = 0; k < count; ++k) {
    // Spread along the path moved this frame so a fast emitter leaves an even trail.
    const float t = static_cast<float>(k + 1) / static_cast<float>(count);
    Spawn(fromWorld + (toWorld - fromWorld) * t, rotation);
  }
}

void ParticleSystem::Spawn(const Vector3& emitterWorld, const Quaternion& rotation) {
  Vector3 direction{0.0f, 0.0f, 1.0f};
  Vector3 offset{0.0f};
  if (shape_.enabled) {
    switch (shape_.shapeType) {
      case ParticleSystemShapeType::Cone: {
        const float azimuth = Draw() * kTwoPi;
        const float minCos = std::cos(glm::radians(std::clamp(shape_.angle, 0.0f, 90.0f)));
        const float cosPolar = minCos + (1.0f - minCos) * Draw();
        const float sinPolar = std::sqrt(std::max(0.0f, 1.0f - cosPolar * cosPolar));
        direction = {sinPolar * std::cos(azimuth), sinPolar * std::sin(azimuth), cosPolar};
        offset = direction * shape_.radius;
        break;
      }
      case ParticleSystemShapeType::Sphere: {
        const float azimuth = Draw() * kTwoPi;
        const float z = Draw() * 2.0f - 1.0f;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {r * std::cos(azimuth), r * std::sin(azimuth), z};
        offset = direction * shape_.radius;
        break;
      }
      case ParticleSystemShapeType::Box:
        offset = {(Draw() - 0.5f) * shape_.boxSize.x, (Draw() - 0.5f) * shape_.boxSize.y,
                  (Draw() - 0.5f) * shape_.boxSize.z};
        break;
    }
  }
  Particle& p = particles_[static_cast<size_t>(count_++)];
  const float speed = Pick(main_.startSpeed) * main_.startSpeedMultiplier;
  p.startLifetime = Pick(main_.startLifetime) * main_.startLifetimeMultiplier;
  p.remainingLifetime = p.startLifetime;
  p.size = Pick(main_.startSize);
  p.rotation = Pick(main_.startRotation);
  p.startColor = Pick(main_.startColor);
  p.color = colorOverLifetime_.enabled ? p.startColor.WithAlpha(p.startColor.a * colorOverLifetime_.startAlpha)
                                       : p.startColor;
  if (main_.simulationSpace == ParticleSystemSimulationSpace::Local) {
    p.position = offset;
    p.velocity = direction * speed;
  } else {
    p.position = emitterWorld + rotation * offset;
    p.velocity = rotation * direction * speed;
  }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (main_.simulationSpace == ParticleSystemSimulationSpace::World) return particle.position;
  return transform().TransformPoint(particle.position);
}

}  // namespace engine
