// Per-frame cost of the particle and line simulation: 2,000 live particles in four systems
// (over time and over distance) and a 50-point trail line, stepped through the real loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

// This binary's own allocation counter: every operator new in the process lands here.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// Moves its object on a circle and keeps a trail of its last positions in a line renderer.
class Orbit : public engine::Component {
 public:
  explicit Orbit(engine::LineRenderer* line) : line_(line) {}
  void Update() override {
    angle_ += engine::Time::deltaTime() * 2.0f;
    transform().SetPosition({std::cos(angle_) * 3.0f, std::sin(angle_) * 3.0f, 10.0f});
    const int count = line_->positionCount();
    for (int i = count - 1; i > 0; --i) line_->SetPosition(i, line_->GetPosition(i - 1));
    line_->SetPosition(0, transform().position());
  }

 private:
  engine::LineRenderer* line_;
  float angle_ = 0.0f;
};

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
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.gravityModifier = 0.1f;
    main.startColor = engine::Gradient({{engine::Color::FromRgb(0xFF0000), 0.5f}, {engine::Color::FromRgb(0x00FF00), 1.0f}},
                                       engine::Gradient::Mode::Fixed);
    ps->emission().rateOverTime = 300.0f;
    ps->emission().rateOverDistance = 20.0f;
    ps->colorOverLifetime().enabled = true;
    ps->shape().shapeType = i % 2 == 0 ? engine::ParticleSystemShapeType::Cone : engine::ParticleSystemShapeType::Sphere;
    ps->Play();
    systems.push_back(ps);
  }
  backend.Run(240);  // fill every budget

  long frames = 0;
  const long before = g_allocations.load();
  for (auto _ : state) {
    backend.Run(1);
    ++frames;
  }
  const long allocations = g_allocations.load() - before;

  int live = 0;
  for (const auto* ps : systems) live += ps->particleCount();
  state.counters["live_particles"] = live;
  state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  engine::Loop::Reset();
}
BENCHMARK(BM_Particles)->Unit(benchmark::kMicrosecond);

}  // namespace
