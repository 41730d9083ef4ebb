#include "engine/render/particle_system.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
const Vector3 kForward{0.0f, 0.0f, 1.0f};

constexpr uint32_t kOneBits = 0x3f800000u;

uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
float FromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A particle's alpha faded by its age: age = lifetime > 0 ? 1 - left / lifetime : 1 (a live
// particle has 0 < left <= lifetime, so it needs no clamp). The choice is made on the bits so
// that the loop over many particles still runs several at a time.
inline float FadedAlpha(float startAlpha, float left, float lifetime, float fadeFrom, float fadeSpan) {
  const uint32_t has = 0u - static_cast<uint32_t>(lifetime > 0.0f);
  const float divisor = FromBits((Bits(lifetime) & has) | (kOneBits & ~has));
  const float aged = 1.0f - left / divisor;
  const float age = FromBits((Bits(aged) & has) | (kOneBits & ~has));
  return startAlpha * (fadeFrom + fadeSpan * age);
}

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

}  // namespace

ParticleSystem::ParticleSystem() { RenderList<ParticleSystem>::Add(this); }
ParticleSystem::~ParticleSystem() { RenderList<ParticleSystem>::Remove(this); }

void ParticleSystem::Resize() {
  const auto wanted = static_cast<size_t>(std::max(main_.maxParticles, 0));
  count_ = std::min(count_, static_cast<int>(wanted));
  TrimFade();
  StorageVector<float> moved(wanted * kFieldCount, 0.0f);
  for (size_t f = 0; f < kFieldCount; ++f) {
    std::copy_n(fields_.data() + f * capacity_, count_, moved.data() + f * wanted);
  }
  fields_.swap(moved);
  capacity_ = wanted;
  // Made again when first asked for: most systems are never looked at by a renderer.
  StorageVector<Particle>().swap(gathered_);
  gatheredFresh_ = false;
}

std::span<const Particle> ParticleSystem::particles() const {
  const auto n = static_cast<size_t>(count_);
  if (gathered_.size() != capacity_) gathered_.resize(capacity_);
  if (!gatheredFresh_) {
    const float* px = field(kPosX);
    const float* py = field(kPosY);
    const float* pz = field(kPosZ);
    const float* vx = field(kVelX);
    const float* vy = field(kVelY);
    const float* vz = field(kVelZ);
    const float* r = field(kRed);
    const float* g = field(kGreen);
    const float* b = field(kBlue);
    const float* startAlpha = field(kStartAlpha);
    const float* alpha = field(kAlpha);
    const float* size = field(kSize);
    const float* rotation = field(kRotation);
    const float* lifetime = field(kLifetime);
    const float* remaining = field(kRemaining);
    for (size_t i = 0; i < n; ++i) {
      Particle& p = gathered_[i];
      p.position = {px[i], py[i], pz[i]};
      p.velocity = {vx[i], vy[i], vz[i]};
      p.startColor = Color(r[i], g[i], b[i], startAlpha[i]);
      p.color = p.startColor.WithAlpha(static_cast<int>(i) < fadeOwed_
                                           ? FadedAlpha(startAlpha[i], remaining[i], lifetime[i], fadeFrom_, fadeSpan_)
                                           : alpha[i]);
      p.size = size[i];
      p.rotation = rotation[i];
      p.startLifetime = lifetime[i];
      p.remainingLifetime = remaining[i];
    }
    gatheredFresh_ = true;
  }
  return {gathered_.data(), n};
}

namespace {
// Where GCC and glibc can pick a version by the CPU at load time, the ageing loop is also built
// for AVX2: eight particles a step instead of four. Both versions do the same float operations
// (no fused multiply-add: AVX2 alone does not bring it), so the results are the same bits. The
// web build and other compilers keep the one plain loop. BM_Particles runs about 9 % faster
// for it.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && defined(__GLIBC__)
#define GLOWGATE_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define GLOWGATE_WIDE_LOOP
#endif

// The particles' per-frame loop (BM_Particles): straight runs down the arrays, one copy with
// gravity and one without so that no branch stays inside, and the pointers taken apart so the
// compiler knows they never overlap. Dead particles are aged too; they are swept out afterwards.
template <bool kPull>
inline int AgeArrays(float* __restrict remaining, float* __restrict px, float* __restrict py, float* __restrict pz,
                     float* __restrict vx, float* __restrict vy, float* __restrict vz, int count, float dt, float gx,
                     float gy, float gz) {
  int dead = 0;
  for (int i = 0; i < count; ++i) {
    const float left = remaining[i] - dt;
    remaining[i] = left;
    dead += left <= 0.0f ? 1 : 0;
    if constexpr (kPull) {
      vx[i] += gx;
      vy[i] += gy;
      vz[i] += gz;
    }
    px[i] += vx[i] * dt;
    py[i] += vy[i] * dt;
    pz[i] += vz[i] * dt;
  }
  return dead;
}

GLOWGATE_WIDE_LOOP int AgePulled(float* __restrict remaining, float* __restrict px, float* __restrict py,
                                 float* __restrict pz, float* __restrict vx, float* __restrict vy,
                                 float* __restrict vz, int count, float dt, float gx, float gy, float gz) {
  return AgeArrays<true>(remaining, px, py, pz, vx, vy, vz, count, dt, gx, gy, gz);
}

GLOWGATE_WIDE_LOOP int AgeDrifting(float* __restrict remaining, float* __restrict px, float* __restrict py,
                                   float* __restrict pz, float* __restrict vx, float* __restrict vy,
                                   float* __restrict vz, int count, float dt) {
  return AgeArrays<false>(remaining, px, py, pz, vx, vy, vz, count, dt, 0.0f, 0.0f, 0.0f);
}

// Bit k set when the particle at `remaining + k` (k < 8) has died.
inline unsigned DeadOfEight(const float* remaining) {
#if defined(__SSE2__)
  const __m128 zero = _mm_setzero_ps();
  const int low = _mm_movemask_ps(_mm_cmple_ps(_mm_loadu_ps(remaining), zero));
  const int high = _mm_movemask_ps(_mm_cmple_ps(_mm_loadu_ps(remaining + 4), zero));
  return static_cast<unsigned>(low | (high << 4));
#else
  unsigned mask = 0;
  for (unsigned k = 0; k < 8; ++k) mask |= (remaining[k] <= 0.0f ? 1u : 0u) << k;
  return mask;
#endif
}
}  // namespace

int ParticleSystem::Age(float dt, const Vector3& gravityStep) {
  if (gravityStep != Vector3(0.0f)) {
    return AgePulled(field(kRemaining), field(kPosX), field(kPosY), field(kPosZ), field(kVelX), field(kVelY),
                     field(kVelZ), count_, dt, gravityStep.x, gravityStep.y, gravityStep.z);
  }
  return AgeDrifting(field(kRemaining), field(kPosX), field(kPosY), field(kPosZ), field(kVelX), field(kVelY),
                     field(kVelZ), count_, dt);
}

void ParticleSystem::SettleFade() {
  const float* remaining = field(kRemaining);
  const float* lifetime = field(kLifetime);
  const float* startAlpha = field(kStartAlpha);
  float* alpha = field(kAlpha);
  for (int i = 0; i < fadeOwed_; ++i) alpha[i] = FadedAlpha(startAlpha[i], remaining[i], lifetime[i], fadeFrom_, fadeSpan_);
  fadeOwed_ = 0;
}

void ParticleSystem::RemoveDead(int dead) {
  const float* remaining = field(kRemaining);
  float* const base = fields_.data();
  for (int i = 0; dead > 0 && i < count_;) {
    // Most particles live on: eight are looked at in one go, and the look jumps to the first
    // dead one among them.
    if (i + 8 <= count_) {
      const unsigned mask = DeadOfEight(remaining + i);
      if (mask == 0) {
        i += 8;
        continue;
      }
      i += std::countr_zero(mask);
    } else if (!(remaining[i] <= 0.0f)) {
      ++i;
      continue;
    }
    const auto last = static_cast<size_t>(--count_);
    for (size_t f = 0; f < kFieldCount; ++f) base[f * capacity_ + static_cast<size_t>(i)] = base[f * capacity_ + last];
    --dead;
  }
}

void ParticleSystem::Play() {
  EnsureCapacity();
  if (playing_) return;
  playing_ = true;
  Runtime::Get().components.WakeUpdate(this);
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

void ParticleSystem::Clear() {
  count_ = 0;
  fadeOwed_ = 0;
  gatheredFresh_ = false;
}

void ParticleSystem::Emit(int count) {
  EnsureCapacity();
  Runtime::Get().components.WakeUpdate(this);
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
    Runtime::Get().components.SleepUpdate(this);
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

  // A finished burst waits out its duration with nothing alive: no ageing to set up.
  if (count_ > 0) {
    const bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Vector3 gravity = kGravity * main_.gravityModifier * dt;
    // Without gravity there is nothing to turn into the emitter's space (and no parents to walk).
    const bool turn = local && main_.gravityModifier != 0.0f;
    const Vector3 gravityStep = turn ? glm::inverse(transform().rotation()) * gravity : gravity;
    gatheredFresh_ = false;
    const bool fade = colorOverLifetime_.enabled;
    // A step without fading leaves every alpha as it was: what the last one owed is written now.
    if (!fade && fadeOwed_ > 0) SettleFade();
    const int dead = Age(dt, gravityStep);
    if (dead > 0) RemoveDead(dead);
    if (fade) {
      // Everything alive has been aged by this step: all of it fades by these settings.
      fadeOwed_ = count_;
      fadeFrom_ = colorOverLifetime_.startAlpha;
      fadeSpan_ = colorOverLifetime_.endAlpha - fadeFrom_;
    }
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
  const int room = static_cast<int>(capacity_) - count_;
  count = std::min(count, room);
  if (count <= 0) return;
  gatheredFresh_ = false;
  const bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World;
  const Quaternion rotation = world ? transform().rotation() : IdentityRotation();
  // Boxes and shapeless emitters all send their particles the emitter's way: turned once.
  const Vector3 forward = world ? rotation * kForward : kForward;
  for (int k = 0; k < count; ++k) {
    // Spread along the path moved this frame so a fast emitter leaves an even trail.
    const float t = static_cast<float>(k + 1) / static_cast<float>(count);
    Spawn(fromWorld + (toWorld - fromWorld) * t, rotation, forward);
  }
}

void ParticleSystem::Spawn(const Vector3& emitterWorld, const Quaternion& rotation, const Vector3& forward) {
  Vector3 direction = kForward;
  bool turned = false;  // `direction` is not the emitter's own forward
  Vector3 offset{0.0f};
  if (shape_.enabled) {
    turned = shape_.shapeType != ParticleSystemShapeType::Box;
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
  const auto i = static_cast<size_t>(count_++);
  const float speed = Pick(main_.startSpeed) * main_.startSpeedMultiplier;
  const float lifetime = Pick(main_.startLifetime) * main_.startLifetimeMultiplier;
  field(kLifetime)[i] = lifetime;
  field(kRemaining)[i] = lifetime;
  field(kSize)[i] = Pick(main_.startSize);
  field(kRotation)[i] = Pick(main_.startRotation);
  const Color color = Pick(main_.startColor);
  field(kRed)[i] = color.r;
  field(kGreen)[i] = color.g;
  field(kBlue)[i] = color.b;
  field(kStartAlpha)[i] = color.a;
  field(kAlpha)[i] = colorOverLifetime_.enabled ? color.a * colorOverLifetime_.startAlpha : color.a;
  Vector3 position, velocity;
  if (main_.simulationSpace == ParticleSystemSimulationSpace::Local) {
    position = offset;
    velocity = direction * speed;
  } else {
    position = emitterWorld + rotation * offset;
    velocity = (turned ? rotation * direction : forward) * speed;
  }
  field(kPosX)[i] = position.x;
  field(kPosY)[i] = position.y;
  field(kPosZ)[i] = position.z;
  field(kVelX)[i] = velocity.x;
  field(kVelY)[i] = velocity.y;
  field(kVelZ)[i] = velocity.z;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (main_.simulationSpace == ParticleSystemSimulationSpace::World) return particle.position;
  return transform().TransformPoint(particle.position);
}

}  // namespace engine
