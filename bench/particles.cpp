// Per-frame cost of the particle and line simulation: 2,000 live particles in four systems
// (over time and over distance) and a 50-point trail line, stepped through the real loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "support/alloc_counter.h"

namespace {

// Moves its object on a circle and keeps a trail of its last positions in a line renderer.
class Orbit : public engine::Component {
 public:
  // The line is borrowed, not owned; it must already have its points, since Update writes point 0
  // whatever the count.
  explicit Orbit(engine::LineRenderer* line) : line_(line) {}
  void Update() override {
    // Two radians a second on a circle of radius 3 moves the object 6 units a second, which is
    // what feeds emission over distance.
    angle_ += engine::Time::deltaTime() * 2.0f;
    transform().SetPosition({std::cos(angle_) * 3.0f, std::sin(angle_) * 3.0f, 10.0f});
    const int count = line_->positionCount();
    // Shifts from the tail towards the head, so each point takes its neighbour's old place;
    // counting upwards would smear point 0 over the whole trail.
    for (int i = count - 1; i > 0; --i) line_->SetPosition(i, line_->GetPosition(i - 1));
    line_->SetPosition(0, transform().position());
  }

 private:
  engine::LineRenderer* line_;
  float angle_ = 0.0f;
};

// The four systems are children of the object that Orbit moves, so one motion drives both the
// trail and the emission over distance.
void BM_Particles(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Loop::Reset();
  engine::Random::InitState(7);
  engine::HeadlessBackend backend;

  auto* emitter = engine::SceneObject::Create("Player");
  auto* line = emitter->AddComponent<engine::LineRenderer>();
  line->SetPositionCount(50);
  emitter->AddComponent<Orbit>(line);

  std::vector<engine::ParticleSystem*> systems;
  for (int i = 0; i < 4; ++i) {
    auto* object = engine::SceneObject::Create("Halo", &emitter->transform());
    auto* ps = object->AddComponent<engine::ParticleSystem>();
    auto& main = ps->main();
    main.maxParticles = 500;
    main.startLifetime = engine::MinMaxCurve(1.5f, 2.0f);
    main.startSpeed = engine::MinMaxCurve(0.5f, 2.0f);
    main.startSize = engine::MinMaxCurve(0.05f, 0.2f);
    // World space leaves particles where they were born while the emitter circles on.
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.gravityModifier = 0.1f;
    main.startColor = engine::Gradient({{engine::Color::FromRgb(0xFF0000), 0.5f}, {engine::Color::FromRgb(0x00FF00), 1.0f}},
                                       engine::Gradient::Mode::Fixed);
    // Together the rates outrun the cap: 300 a second plus 20 x 6 units gives 420, and over the
    // shortest life of 1.5 seconds that is 630 for 500 places.
    ps->emission().rateOverTime = 300.0f;
    ps->emission().rateOverDistance = 20.0f;
    ps->colorOverLifetime().enabled = true;
    ps->shape().shapeType = i % 2 == 0 ? engine::ParticleSystemShapeType::Cone : engine::ParticleSystemShapeType::Sphere;
    ps->Play();
    systems.push_back(ps);
  }
  backend.Run(240);  // fill every budget

  long frames = 0;
  // Counted from here so that allocations made by the set-up and warm-up are not charged to the
  // frames.
  const uint64_t before = bench_support::AllocCount();
  for (auto _ : state) {
    backend.Run(1);
    ++frames;
  }
  const uint64_t allocations = bench_support::AllocCount() - before;

  int live = 0;
  // Taken once, after the last frame, so this is a closing total and not an average.
  for (const auto* ps : systems) live += ps->particleCount();
  state.counters["live_particles"] = live;
  state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  engine::Loop::Reset();
}
BENCHMARK(BM_Particles)->Unit(benchmark::kMicrosecond);

}  // namespace
