#pragma once
// A CPU particle emitter. It simulates in Update with Time::deltaTime × simulationSpeed (a
// speed of 0 freezes motion, ageing and emission). Random draws go through engine::Random, or
// through the system's own generator when main().randomSeed is not 0 (then the effect leaves
// the game's random sequence alone and replays the same on every Play). Per frame the
// two-constant emission rates draw once each; per new particle, in this order: shape (cone and
// sphere two draws, box three), then speed, lifetime, size, rotation and colour, each only
// when it is a range. Particle storage is one fixed block sized to maxParticles,
// made at Play (or when maxParticles changes), so a running system does not allocate.
// Particles are kept field by field so that ageing runs down whole arrays; particles()
// gathers them into Particle records when asked, and works out the lifetime fade only then.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/storage_allocator.h"
#include "engine/render/material.h"
#include "engine/render/min_max_curve.h"
#include "engine/render/min_max_gradient.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemShapeType { Cone, Sphere, Box };

struct Particle {
  Vector3 position{0.0f};  // world, or local to the emitter in local simulation space
  Vector3 velocity{0.0f};
  Color startColor;
  Color color;  // startColor with the lifetime fade applied
  float size = 1.0f;
  float rotation = 0.0f;  // degrees about the view axis
  float startLifetime = 1.0f;
  float remainingLifetime = 1.0f;
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle of the system
  int count = 0;
};

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    MinMaxCurve startLifetime{5.0f};
    float startLifetimeMultiplier = 1.0f;  // lifetime = startLifetime × this
    MinMaxCurve startSpeed{5.0f};
    float startSpeedMultiplier = 1.0f;
    MinMaxCurve startSize{1.0f};
    MinMaxCurve startRotation{0.0f};  // degrees
    MinMaxGradient startColor;
    float gravityModifier = 0.0f;  // × (0, -9.81, 0) in world space
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;
    uint32_t randomSeed = 0;  // 0: draw from engine::Random
  };
  struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime{10.0f};  // particles per second, drawn each frame in TwoConstants mode
    float rateOverTimeMultiplier = 1.0f;
    MinMaxCurve rateOverDistance{0.0f};  // particles per world unit the emitter moves
    float rateOverDistanceMultiplier = 1.0f;
    StorageVector<ParticleBurst> bursts;  // a burst at time 0 fires on play
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25.0f;  // cone half-angle in degrees, around the emitter's forward
    float radius = 0.0f;  // start offset along the direction (cone, sphere)
    Vector3 boxSize{1.0f, 1.0f, 1.0f};
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    float startAlpha = 1.0f;  // multiplies the start colour's alpha, blended over the lifetime
    float endAlpha = 0.0f;
  };

  ParticleSystem();
  ~ParticleSystem() override;

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }
  ShapeModule& shape() { return shape_; }
  const ShapeModule& shape() const { return shape_; }
  ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
  const ColorOverLifetimeModule& colorOverLifetime() const { return colorOverLifetime_; }
  const MaterialPtr& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr material) { material_ = std::move(material); }

  // Starts a new cycle (time 0, bursts re-armed); live particles stay. No effect while playing.
  void Play();
  void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear();
  // Emits now, whether playing or not, up to the budget.
  void Emit(int count);
  // Advances the simulation by `seconds` of system time (before simulationSpeed). Update does
  // this each frame; tests and tools may call it directly.
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && count_ == 0; }
  // Seconds into the current cycle.
  float time() const { return time_; }
  int particleCount() const { return count_; }
  // Live particles; valid until the next simulation step. Gathered on the calling thread, so
  // not to be called while another thread steps the system; the first call after the budget is
  // set makes room for the records.
  std::span<const Particle> particles() const;
  Vector3 WorldPosition(const Particle& particle) const;

  // Plays on activation when playOnAwake; deactivation stops and clears.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Every step asks; the budget seldom changes.
  void EnsureCapacity() {
    if (capacity_ != static_cast<size_t>(std::max(main_.maxParticles, 0)) || fields_.size() != capacity_ * kFieldCount) {
      Resize();
    }
  }
  void Resize();
  void EmitAt(int count, const Vector3& fromWorld, const Vector3& toWorld);
  // `rotation`: the emitter's world rotation, used in world simulation space; `forward`: the
  // emitter's forward turned by it (its own forward in local space).
  void Spawn(const Vector3& emitterWorld, const Quaternion& rotation, const Vector3& forward);
  // Emission may still make particles this cycle (bursts left, a rate, or a loop to re-arm).
  bool MayEmit() const;
  // Uniform in [0, 1].
  float Draw();
  template <class T>
  auto Pick(const T& value) {
    return value.Evaluate(value.needsDraw() ? Draw() : 0.0f);
  }

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  ColorOverLifetimeModule colorOverLifetime_;
  MaterialPtr material_;

  // One array of `capacity_` floats per field, in one block.
  enum Field { kPosX, kPosY, kPosZ, kVelX, kVelY, kVelZ, kRemaining, kLifetime, kAlpha,
               kRed, kGreen, kBlue, kStartAlpha, kSize, kRotation, kFieldCount };
  float* field(Field f) { return fields_.data() + static_cast<size_t>(f) * capacity_; }
  const float* field(Field f) const { return fields_.data() + static_cast<size_t>(f) * capacity_; }
  // Ages and moves every live particle; returns how many died (they stay in place until
  // RemoveDead).
  int Age(float dt, const Vector3& gravityStep);
  // Swaps each of the `dead` particles for the last one, in the order a single pass of ageing
  // would.
  void RemoveDead(int dead);
  // Writes the alpha still owed by the last fading step into the alpha field.
  void SettleFade();
  // Particle count changed other than by a spawn: the fade owed covers no more than is alive.
  void TrimFade() { fadeOwed_ = std::min(fadeOwed_, count_); }

  StorageVector<float> fields_;
  size_t capacity_ = 0;
  // The records particles() hands out, and whether they still match the fields.
  mutable StorageVector<Particle> gathered_;
  mutable bool gatheredFresh_ = false;
  int count_ = 0;
  // The alpha of the first `fadeOwed_` particles is their start alpha faded by their age, with
  // the settings the last step faded by; it is worked out when read (only a renderer reads it),
  // not in every step. Particles spawned since then hold theirs in the alpha field.
  int fadeOwed_ = 0;
  float fadeFrom_ = 1.0f;
  float fadeSpan_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  size_t nextBurst_ = 0;
  float timeCarry_ = 0.0f;
  float distanceCarry_ = 0.0f;
  Vector3 lastPosition_{0.0f};
  bool hasLastPosition_ = false;
  uint32_t rng_[4] = {1, 2, 3, 4};
};

}  // namespace engine
