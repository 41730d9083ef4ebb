// One frame at 540 x 960, captured into a draw list and drawn by our rasteriser: twenty walls of
// three obstacle boxes around a translucent door, racing down the corridor, with a trail and
// speed sparks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/frame/scene_capture.h"
#include "engine/render/rasteriser.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace {

void BM_SceneRenderFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Loop::Reset();
  engine::Screen::SetSize(540, 960);
  {
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetTaggedMain(true);
    cameraObject->transform().SetPosition({0.0f, 2.6f, -7.5f});
    cameraObject->transform().SetRotation(glm::angleAxis(glm::radians(10.0f), engine::Vector3(1.0f, 0.0f, 0.0f)));

    auto obstacle = std::make_shared<engine::Material>("Obstacle");
    obstacle->SetColor(engine::Color::FromRgb(0xFF3B7A));
    auto door = std::make_shared<engine::Material>("Door");
    door->SetColor(engine::Color::FromRgb(0x38E8FF).WithAlpha(0.35f));
    for (int w = 0; w < 20; ++w) {
      engine::SceneObject* wall = engine::SceneObject::Create("Wall");
      wall->transform().SetPosition({0.0f, 0.0f, 2.0f + 3.5f * static_cast<float>(w)});
      const float doorX = static_cast<float>(w % 5) - 2.0f;
      const float xs[4] = {-5.5f, doorX - 0.5f, doorX + 0.5f, 5.5f};
      for (int part = 0; part < 3; ++part) {
        engine::SceneObject* piece = engine::SceneObject::Create("Part", &wall->transform());
        const float left = part == 0 ? xs[0] : (part == 1 ? xs[1] : xs[2]);
        const float right = part == 0 ? xs[1] : (part == 1 ? xs[2] : xs[3]);
        piece->transform().SetLocalPosition({(left + right) * 0.5f, 0.0f, 0.0f});
        piece->AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, engine::Vector3(right - left, 3.0f, 0.3f),
                                                  part == 1 ? door : obstacle);
      }
    }
    auto* trail = engine::SceneObject::Create("Trail")->AddComponent<engine::LineRenderer>();
    trail->SetPositionCount(60);
    for (int i = 0; i < 60; ++i) {
      trail->SetPosition(i, {0.3f * std::sin(0.2f * static_cast<float>(i)), 0.02f * i, -0.1f * i});
    }
    auto* sparks = engine::SceneObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    sparks->main().maxParticles = 300;
    sparks->main().randomSeed = 7;
    sparks->main().startSize = 0.08f;
    sparks->Emit(300);

    engine::SceneCapture capture;
    engine::DrawList list;
    engine::Rasteriser rasteriser;
    engine::PixelBuffer pixels;
    for (auto _ : state) {
      capture.Capture(list, 540, 960);
      rasteriser.Draw(list, capture.textures(), pixels);
      benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["shapes"] = capture.shapes();
  }
  engine::Loop::Reset();
}
BENCHMARK(BM_SceneRenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace
