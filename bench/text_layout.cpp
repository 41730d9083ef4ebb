// The shared text layout over both glyph sources, one frame of the in-game window's and the
// main window's labels (Latin and Cyrillic, wrapped and not). BM_TextLayoutSteadyFrame draws
// the same texts every frame, which must allocate nothing (allocs_per_frame); BM_TextLayoutNewScore
// gives the score label a new number each frame, the cost of a text laid out anew.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/glyph_text_layout.h"
#include "support/alloc_counter.h"
#if __has_include(<SDL_ttf.h>)
#include "engine/backend/sdl/font_files.h"
#include "engine/backend/sdl/sdl_glyph_source.h"
#define GLOWGATE_SDL_TEXT 1
#endif
#ifdef GLOWGATE_STB_TEXT
#include "engine/backend/web/stb_glyph_source.h"
#endif

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Label {
  std::string text;
  int pixels;
  bool bold, wrap;
  engine::ClipRect box;
};

std::vector<Label> Labels() {
  return {
      {"1280", 110, true, false, {0, 60, 540, 130}},
      {"x4", 60, true, false, {380, 200, 140, 70}},
      {"+40", 48, true, false, {200, 200, 140, 60}},
      {"5", 40, false, false, {20, 880, 60, 50}},
      {"6", 40, false, false, {460, 880, 60, 50}},
      {"Уровень 5", 44, true, false, {0, 300, 540, 60}},
      {"Рекорд: 2400", 36, false, false, {0, 360, 540, 50}},
      {"Лига 37", 36, false, false, {0, 420, 540, 50}},
      {"Коснитесь, чтобы играть", 40, false, true, {40, 760, 460, 120}},
      {"Ведите пальцем влево и вправо и пролетайте в двери стен. Пять дверей подряд увеличивают "
       "множитель очков.",
       30, false, true, {40, 500, 460, 240}},
      {"Tap to play", 40, false, true, {40, 820, 460, 60}},
      {"⚙", 110, false, false, {420, 20, 100, 100}},
  };
}

void DrawFrame(engine::GlyphTextLayout& layout, const std::vector<Label>& labels, engine::DrawList& list) {
  layout.BeginFrame();
  list.Clear(540, 960, {});
  for (const Label& label : labels) {
    engine::TextRequest request;
    request.text = label.text;
    request.pixels = label.pixels;
    request.bold = label.bold;
    request.wrap = label.wrap;
    request.box = label.box;
    request.clip = {0, 0, 540, 960};
    layout.Append(request, 1, list);
  }
}

void SteadyFrame(benchmark::State& state, engine::GlyphSource& source) {
  if (!source.ready()) {
    state.SkipWithError("no font");
    return;
  }
  engine::GlyphTextLayout layout(source);
  engine::DrawList list;
  const std::vector<Label> labels = Labels();
  DrawFrame(layout, labels, list);  // lays out and rasterises once
  const uint64_t version = layout.atlas().version;
  const uint64_t before = bench_support::AllocCount();
  for (auto _ : state) {
    DrawFrame(layout, labels, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench_support::AllocCount() - before) / frames);
  state.counters["quads"] = benchmark::Counter(static_cast<double>(list.vertices.size() / 4));
  state.counters["atlas_height"] = benchmark::Counter(layout.atlas().height);
  if (layout.atlas().version != version) state.SkipWithError("the atlas changed in a steady frame");
}

void NewScore(benchmark::State& state, engine::GlyphSource& source) {
  if (!source.ready()) {
    state.SkipWithError("no font");
    return;
  }
  engine::GlyphTextLayout layout(source);
  engine::DrawList list;
  std::vector<Label> labels = Labels();
  int score = 1280;
  const uint64_t before = bench_support::AllocCount();
  for (auto _ : state) {
    labels[0].text = std::to_string(score += 40);
    DrawFrame(layout, labels, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench_support::AllocCount() - before) / frames);
}

#ifdef GLOWGATE_SDL_TEXT
engine::GlyphSource& Sdl() {
  static engine::SdlGlyphSource source(engine::Fonts().regular, engine::Fonts().bold);
  return source;
}
void BM_TextLayoutSteadyFrame_SdlTtf(benchmark::State& state) { SteadyFrame(state, Sdl()); }
void BM_TextLayoutNewScore_SdlTtf(benchmark::State& state) { NewScore(state, Sdl()); }
BENCHMARK(BM_TextLayoutSteadyFrame_SdlTtf);
BENCHMARK(BM_TextLayoutNewScore_SdlTtf);
#endif

#ifdef GLOWGATE_STB_TEXT
engine::GlyphSource& Stb() {
  static engine::StbGlyphSource source(kRegular, kBold);
  return source;
}
void BM_TextLayoutSteadyFrame_StbTruetype(benchmark::State& state) { SteadyFrame(state, Stb()); }
void BM_TextLayoutNewScore_StbTruetype(benchmark::State& state) { NewScore(state, Stb()); }
BENCHMARK(BM_TextLayoutSteadyFrame_StbTruetype);
BENCHMARK(BM_TextLayoutNewScore_StbTruetype);
#endif

}  // namespace
