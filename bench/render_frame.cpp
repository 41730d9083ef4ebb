// One frame at 540 x 960 of what a player sees in a busy level, captured into the engine's draw
// list and drawn by our rasteriser: the real level scene (backdrop, fog, world colours) with
// twenty live walls of the densest pattern level, the player's full trail, 2,000 sparks, and the
// game's in-game window over it. BM_RenderFrame gives every label a new text each frame, so each
// is laid out again as it would be without a cache; BM_RenderFrameCachedText leaves them as they
// were, so the cache must make it cheaper (and a steady frame allocates nothing).
// BM_RenderFrameBackdropDrawn draws the backdrop into every frame instead of copying the image
// kept of it, for what keeping it saves. BM_ScreenshotPng encodes each frame's pixels as a PNG
// too, as a screenshot does (the file write is left out). BM_CaptureFrame only reads the frame
// from the engine, the first step of every frame. BM_RenderFrameSdlGeometry shows the same list
// through SDL's own geometry (SDL's software renderer here), as the window does on a GPU.
#include <benchmark/benchmark.h>

#if __has_include(<SDL.h>)
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/png_writer.h"
#include "engine/backend/sdl/font_files.h"
#include "engine/backend/sdl/sdl_glyph_source.h"
#include "engine/backend/sdl/sdl_presenter.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/frame/scene_capture.h"
#include "engine/render/glyph_text_layout.h"
#include "engine/render/particle_system.h"
#include "engine/render/rasteriser.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "src/content/window_holder.h"
#include "src/core/ui_event_manager.h"
#include "src/level/level_controller.h"
#include "src/level/level_spawner.h"
#include "src/level/level_state.h"
#include "src/ui/game_window_view.h"
#include "support/alloc_counter.h"
#include "tests/support/level_scene.h"
#include "tools/bot/good_player_bot.h"

namespace {

bool Running(testing_support::LevelScene& scene) {
  const game::LevelState* state = scene.controller().levelState();
  return state != nullptr && state->speed > 0.0f && scene.controller().isActive();
}

// The game's own in-game window over the level, alone of the nine views: its score, multiplier,
// door points and level bar. Returns the labels it shows.
std::vector<engine::TextLabel*> ShowGameWindow() {
  engine::Transform* canvas = game::BuildInterfaceCanvas();
  game::BuildWindowHolder(canvas);
  game::GameWindowView* view = engine::FindFirstActive<game::GameWindowView>();
  if (view == nullptr) return {};
  engine::Transform* holder = view->transform().parent();
  for (size_t i = 0; i < holder->childCount(); ++i) {
    engine::Transform* child = holder->GetChild(i);
    child->gameObject().SetActive(child == &view->transform());
  }
  view->Init(5, 1280);
  view->ChangeMultiply(4);
  view->ChangeProgress(0.6f);
  std::vector<engine::TextLabel*> all, labels;
  view->gameObject().GetComponentsInChildren(all);
  for (engine::TextLabel* label : all) {
    if (label->isActiveAndEnabled() && !label->text().empty()) labels.push_back(label);
  }
  return labels;
}

enum class Each { NewTexts, SameTexts, BackdropDrawn, Png, Capture, SdlGeometry };

void RenderFrame(benchmark::State& state, Each each) {
  const bool newTexts = each != Each::SameTexts;
  engine::Log::SetEcho(false);
  engine::Loop::Reset();
  engine::Random::InitState(2024);
  game::UIEventManager::Reset();
  engine::HeadlessBackend backend;
  {
    auto scene = std::make_unique<testing_support::LevelScene>(testing_support::LevelScene::Options{1, 540, 5});
    bot::GoodPlayerBot bot(backend, scene->spawner(), scene->playerTransform());
    scene->StartGame();
    for (int frame = 0; frame < 60 * 60 && scene->spawner().GetWalls().size() < 20; ++frame) {
      if (!Running(*scene)) {
        bot.Lift();
        scene->StartGame();
      }
      scene->controller().levelState()->speed = scene->controller().settings().maxLevelSpeed;
      bot.BeforeFrame();
      backend.Run(1);
    }
    auto* sparks = engine::SceneObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    sparks->transform().SetPosition({0.0f, 0.5f, 20.0f});
    sparks->main().maxParticles = 2000;
    sparks->main().randomSeed = 7;
    sparks->main().startSize = engine::MinMaxCurve(0.04f, 0.12f);  // the player's own sparks
    sparks->main().startSpeed = engine::MinMaxCurve(0.0f);
    auto& shape = sparks->shape();
    shape.shapeType = engine::ParticleSystemShapeType::Box;
    shape.boxSize = {8.0f, 3.0f, 40.0f};
    sparks->Emit(2000);
    const std::vector<engine::TextLabel*> labels = ShowGameWindow();
    std::vector<std::string> shown;
    for (const engine::TextLabel* label : labels) shown.push_back(label->text());

    engine::SdlGlyphSource glyphs(engine::Fonts().regular, engine::Fonts().bold);
    engine::GlyphTextLayout text(glyphs);
    engine::SceneCapture capture(&text);
    engine::Rasteriser rasteriser;
    rasteriser.SetBackdropCached(each != Each::BackdropDrawn);
    engine::DrawList list;
    engine::PixelBuffer pixels;
    // SDL's geometry draws into a surface of its own.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
      engine::SdlPresenter sdl(renderer, engine::SdlPresenter::Path::kGpu);
      auto draw = [&] {
        capture.Capture(list, 540, 960);
        if (each == Each::Capture) return;
        if (each == Each::SdlGeometry) {
          sdl.Present(list, capture.textures(), SDL_Rect{0, 0, 540, 960});
          SDL_RenderFlush(renderer);
        } else {
          rasteriser.Draw(list, capture.textures(), pixels);
        }
      };
      draw();
      int turn = 1280;
      uint64_t allocs = 0, frames = 0;
      std::string png;
      for (auto _ : state) {
        if (newTexts) {
          ++turn;
          for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(shown[i] + " " + std::to_string(turn));
        }
        const uint64_t before = bench_support::AllocCount();
        draw();
        allocs += bench_support::AllocCount() - before;
        ++frames;
        if (each == Each::Png) {
          png = engine::EncodePng(engine::RgbaPixels{pixels.data(), pixels.width(), pixels.height(), pixels.stride()});
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::DoNotOptimize(surface->pixels);
        benchmark::DoNotOptimize(png.data());
        benchmark::DoNotOptimize(list.vertices.data());
      }
      if (each == Each::Png) state.counters["png_bytes"] = static_cast<double>(png.size());
      state.counters["shapes"] = capture.shapes();
      state.counters["walls"] = static_cast<double>(scene->spawner().GetWalls().size());
      state.counters["particles"] = static_cast<double>(sparks->particleCount());
      state.counters["labels"] = static_cast<double>(labels.size());
      state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames > 0 ? frames : 1);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  engine::Loop::Reset();
}

void BM_RenderFrame(benchmark::State& state) { RenderFrame(state, Each::NewTexts); }
void BM_RenderFrameCachedText(benchmark::State& state) { RenderFrame(state, Each::SameTexts); }
void BM_RenderFrameBackdropDrawn(benchmark::State& state) { RenderFrame(state, Each::BackdropDrawn); }
void BM_ScreenshotPng(benchmark::State& state) { RenderFrame(state, Each::Png); }
void BM_CaptureFrame(benchmark::State& state) { RenderFrame(state, Each::Capture); }
void BM_RenderFrameSdlGeometry(benchmark::State& state) { RenderFrame(state, Each::SdlGeometry); }
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameCachedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameBackdropDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrameSdlGeometry)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
