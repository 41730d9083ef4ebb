// Frames of whole scenes: what a player sees is in the pixels, and our own rasteriser draws the
// same frames as SDL's geometry (the window's GPU path, here over SDL's software renderer).
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/backend/sdl/font_files.h"
#include "engine/backend/sdl/sdl_glyph_source.h"
#include "engine/backend/sdl/sdl_presenter.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/frame/scene_capture.h"
#include "engine/render/camera.h"
#include "engine/render/glyph_text_layout.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rasteriser.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "src/content/main_camera.h"
#include "src/content/window_holder.h"
#include "src/content/world_backdrop.h"
#include "src/core/ui_event_manager.h"
#include "src/level/level_controller.h"
#include "src/level/level_spawner.h"
#include "src/level/level_state.h"
#include "src/ui/game_window_view.h"
#include "support/engine_fixture.h"
#include "support/level_scene.h"
#include "tools/bot/good_player_bot.h"

namespace {

using engine::Color;
using engine::Vector3;

struct Rgb {
  int r, g, b;
};

int Distance(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A frame of w × h: drawn by our rasteriser, or by SDL's geometry into a surface.
class DrawnFrame {
 public:
  DrawnFrame(int w, int h) : w_(w), h_(h) {}
  ~DrawnFrame() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
  }
  int width() const { return w_; }
  void Ours(const engine::DrawList& list, const engine::TextureTable& textures) {
    engine::Rasteriser rasteriser;
    rasteriser.Draw(list, textures, pixels_);
  }
  void Sdls(const engine::DrawList& list, const engine::TextureTable& textures) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    engine::SdlPresenter gpu(renderer_, engine::SdlPresenter::Path::kGpu);
    gpu.Present(list, textures, SDL_Rect{0, 0, w_, h_});
    SDL_RenderFlush(renderer_);
  }
  Rgb At(int x, int y) const {
    if (surface_ == nullptr) {
      const uint8_t* p = pixels_.data() + y * pixels_.stride() + x * 4;
      return {p[0], p[1], p[2]};
    }
    const Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
  }

 private:
  int w_, h_;
  engine::PixelBuffer pixels_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

Rgb ToRgb(const Color& c, float shade = 1.0f) {
  auto ch = [&](float v) { return static_cast<int>(std::lround(std::clamp(v * shade, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

bool Running(testing_support::LevelScene& scene) {
  const game::LevelState* state = scene.controller().levelState();
  return state != nullptr && state->speed > 0.0f && scene.controller().isActive();
}

// Plays the densest level at top speed until `walls` are live.
void PlayUntilWalls(testing_support::LevelScene& scene, engine::HeadlessBackend& backend, size_t walls) {
  bot::GoodPlayerBot bot(backend, scene.spawner(), scene.playerTransform());
  scene.StartGame();
  for (int frame = 0; frame < 3600 && scene.spawner().GetWalls().size() < walls; ++frame) {
    if (!Running(scene)) scene.StartGame();
    scene.controller().levelState()->speed = scene.controller().settings().maxLevelSpeed;
    bot.BeforeFrame();
    backend.Run(1);
  }
}

// Pixels of the two frames more than `levels` apart within rows [fromRow, toRow), counting
// only those that `reference` shows away from any edge when `inside` (its neighbours within
// two pixels all within two levels of it): outlines our rasteriser smooths and SDL does not.
struct Apart {
  int counted = 0, over1 = 0, over8 = 0;
};
Apart Compare(const DrawnFrame& reference, const DrawnFrame& other, int fromRow, int toRow, bool inside) {
  Apart apart;
  const int w = reference.width();
  for (int y = fromRow; y < toRow; ++y) {
    for (int x = 0; x < w; ++x) {
      bool away = true;
      for (int dy = -2; dy <= 2 && away && inside; ++dy) {
        for (int dx = -2; dx <= 2 && away; ++dx) {
          const int nx = std::clamp(x + dx, 0, w - 1), ny = std::clamp(y + dy, fromRow, toRow - 1);
          away = Distance(reference.At(x, y), reference.At(nx, ny)) <= 2;
        }
      }
      if (!away) continue;
      ++apart.counted;
      const int d = Distance(reference.At(x, y), other.At(x, y));
      apart.over1 += d > 1 ? 1 : 0;
      apart.over8 += d > 8 ? 1 : 0;
    }
  }
  return apart;
}

// The window holder over the level with only the in-game window shown, as during play.
game::GameWindowView* ShowGameWindowAlone() {
  game::BuildWindowHolder(game::BuildInterfaceCanvas());
  auto* view = engine::FindFirstActive<game::GameWindowView>();
  if (view == nullptr) return nullptr;
  engine::Transform* holder = view->transform().parent();
  for (size_t i = 0; i < holder->childCount(); ++i) {
    holder->GetChild(i)->gameObject().SetActive(holder->GetChild(i) == &view->transform());
  }
  return view;
}

// The dense level played until `walls` are live, under the in-game window at level 5 with a
// score of 1280.
game::GameWindowView* GameWindowOverLevel(testing_support::LevelScene& scene, engine::HeadlessBackend& backend,
                                          size_t walls) {
  PlayUntilWalls(scene, backend, walls);
  game::GameWindowView* view = ShowGameWindowAlone();
  if (view != nullptr) view->Init(5, 1280);
  return view;
}

// The densest level at top speed, as the render benchmark draws it (walls, doors, bursts,
// trail, sparks, backdrop and fog), labels laid out by SDL_ttf's glyphs.
class FrameTest : public testing_support::EngineTest {
 protected:
  engine::SdlGlyphSource glyphs_{engine::Fonts().regular, engine::Fonts().bold};
  engine::GlyphTextLayout text_{glyphs_};
  engine::SceneCapture capture_{&text_};
  engine::DrawList list_;
};

TEST_F(FrameTest, OurRasteriserDrawsTheLevelAsSdlDoesInsideEveryShape) {
  engine::Random::InitState(2024);
  game::UIEventManager::Reset();
  engine::HeadlessBackend backend;
  {
    testing_support::LevelScene scene(testing_support::LevelScene::Options{1, 540, 5});
    PlayUntilWalls(scene, backend, 18);
    ASSERT_GE(scene.spawner().GetWalls().size(), 18u);
    capture_.Capture(list_, 540, 960);
    EXPECT_GT(capture_.shapes(), 200);
    DrawnFrame sdl(540, 960), ours(540, 960);
    sdl.Sdls(list_, capture_.textures());
    ours.Ours(list_, capture_.textures());
    // Our rasteriser smooths outlines where SDL's geometry does not, so pixels may differ along
    // edges; inside every shape the colour holds.
    const Apart apart = Compare(sdl, ours, 0, 960, true);
    EXPECT_GT(apart.counted, 540 * 960 / 2);
    EXPECT_LT(apart.over1, apart.counted / 200) << "pixels more than one level apart";
    EXPECT_LT(apart.over8, apart.counted / 1000) << "pixels far apart";
  }
}

// The backdrop is kept as a picture: the camera following the player sideways leaves it as it
// was; a new world draws it anew.
TEST_F(FrameTest, TheBackdropIsDrawnAgainForANewWorldNotForTheCameraFollowingThePlayer) {
  engine::Random::InitState(2024);
  game::UIEventManager::Reset();
  engine::HeadlessBackend backend;
  {
    testing_support::LevelScene scene(testing_support::LevelScene::Options{1, 540, 5});
    PlayUntilWalls(scene, backend, 4);
    engine::Rasteriser rasteriser;
    engine::PixelBuffer pixels;
    auto draw = [&] {
      capture_.Capture(list_, 540, 960);
      rasteriser.Draw(list_, capture_.textures(), pixels);
    };
    draw();
    EXPECT_EQ(rasteriser.backdropDraws(), 1);
    engine::Transform& camera = scene.camera().transform();
    camera.SetPosition(camera.position() + Vector3(0.5f, 0.0f, 0.0f));
    draw();
    EXPECT_EQ(rasteriser.backdropDraws(), 1);
    ASSERT_TRUE(scene.ApplyWorld(1));
    draw();
    EXPECT_EQ(rasteriser.backdropDraws(), 2);
  }
}

// The in-game window over the level: its discs and bar (pictures scaled and tinted) and its
// labels must look as SDL's copies of them do.
TEST_F(FrameTest, OurInterfaceMatchesSdlsWithinOneColourLevel) {
  engine::Random::InitState(2024);
  game::UIEventManager::Reset();
  engine::HeadlessBackend backend;
  {
    testing_support::LevelScene scene(testing_support::LevelScene::Options{1, 540, 5});
    game::GameWindowView* view = GameWindowOverLevel(scene, backend, 8);
    ASSERT_NE(view, nullptr);
    view->ChangeMultiply(4);
    view->ChangeProgress(0.6f);

    DrawnFrame sdl(540, 960), ours(540, 960), bare(540, 960);
    capture_.Capture(list_, 540, 960);
    sdl.Sdls(list_, capture_.textures());
    ours.Ours(list_, capture_.textures());
    view->gameObject().SetActive(false);
    capture_.Capture(list_, 540, 960);
    bare.Ours(list_, capture_.textures());
    // The window sits in the top quarter: there it must change the frame, the same way. We
    // filter enlarged pictures and SDL does not, so their rims may differ.
    EXPECT_GT(Compare(ours, bare, 0, 240, false).over8, 5000) << "the window is drawn";
    const Apart apart = Compare(sdl, ours, 0, 240, true);
    EXPECT_GT(apart.counted, 540 * 240 / 2);
    EXPECT_LT(apart.over1, apart.counted / 200) << "pixels more than one level apart";
    EXPECT_LT(apart.over8, apart.counted / 1000) << "pixels far apart";
  }
}

// A frame read now and drawn later (the web front end does so), after the game went on, shows
// the scene as it was read, pixel for pixel as drawing it then would have.
TEST_F(FrameTest, ACapturedFrameDrawnLaterIsTheFrameOfItsMoment) {
  engine::Random::InitState(2024);
  game::UIEventManager::Reset();
  engine::HeadlessBackend backend;
  {
    testing_support::LevelScene scene(testing_support::LevelScene::Options{1, 540, 5});
    game::GameWindowView* view = GameWindowOverLevel(scene, backend, 12);
    ASSERT_NE(view, nullptr);
    view->ChangeProgress(0.6f);

    DrawnFrame direct(540, 960), later(540, 960), now(540, 960);
    capture_.Capture(list_, 540, 960);
    direct.Ours(list_, capture_.textures());
    // The game goes on: walls move, the score and the bar change.
    for (int frame = 0; frame < 20; ++frame) backend.Run(1);
    view->Init(6, 9999);
    view->ChangeProgress(0.1f);
    later.Ours(list_, capture_.textures());
    engine::DrawList fresh;
    capture_.Capture(fresh, 540, 960);
    now.Ours(fresh, capture_.textures());
    int same = 0;
    for (int y = 0; y < 960; ++y) {
      for (int x = 0; x < 540; ++x) same += Distance(direct.At(x, y), later.At(x, y)) == 0 ? 1 : 0;
    }
    EXPECT_EQ(same, 540 * 960);
    EXPECT_GT(Compare(direct, now, 0, 960, false).over8, 5000) << "the scene did change meanwhile";
  }
}

// A portrait view down a corridor: the game's backdrop in three colours, one wall near the
// camera (a door between two obstacles), one obstacle deep in fog, and a Russian label.
TEST_F(FrameTest, PixelsShowGradientStopsMaterialsFogAndCyrillicText) {
  engine::Screen::SetSize(270, 480);
  const Color top = Color::FromRgb(0x102060), mid = Color::FromRgb(0x602080), bottom = Color::FromRgb(0x200810);
  const Color obstacleColor = Color::FromRgb(0xFF2050), doorColor = Color::FromRgb(0x20FF80);
  engine::Camera* camera = game::BuildMainCamera(*engine::SceneObject::Create("Camera"));
  // The world's background object, painted from a three-stop material.
  auto gradient = std::make_shared<engine::Material>("Background", "Gradient");
  gradient->SetColor("_ColorTop", top);
  gradient->SetColor("_ColorMid", mid);
  gradient->SetColor("_ColorBot", bottom);
  game::WorldBackdrop::Build(*engine::SceneObject::Create("Background"), gradient);
  camera->SetBackgroundColor(mid);
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogColor(mid);
  engine::RenderSettings::SetFogStartDistance(30.0f);
  engine::RenderSettings::SetFogEndDistance(60.0f);
  const Vector3 eye = camera->transform().position();

  auto obstacle = std::make_shared<engine::Material>("Obstacle");
  obstacle->SetColor(obstacleColor);
  auto door = std::make_shared<engine::Material>("Door");
  door->SetColor(doorColor.WithAlpha(0.6f));
  auto box = [&](const char* name, Vector3 at, Vector3 size, const engine::MaterialPtr& material) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, size, material);
  };
  const float wallZ = eye.z + 14.0f, wallY = eye.y - 2.5f;
  box("Left", {eye.x - 3.0f, wallY, wallZ}, {4.0f, 3.0f, 0.3f}, obstacle);
  box("Door", {eye.x, wallY, wallZ}, {2.0f, 3.0f, 0.3f}, door);
  box("Right", {eye.x + 3.0f, wallY, wallZ}, {4.0f, 3.0f, 0.3f}, obstacle);
  box("Far", {eye.x, wallY, eye.z + 300.0f}, {30.0f, 10.0f, 0.3f}, obstacle);

  engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::SceneObject* text = engine::SceneObject::Create("Label", &canvas->transform());
  auto* rect = text->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
  rect->sizeDelta = {1000.0f, 200.0f};
  rect->SetAnchoredPosition({0.0f, 150.0f});
  auto* label = text->AddComponent<engine::TextLabel>();
  label->SetText("ЖЖЖЖ");
  label->fontSize = 120.0f;
  label->SetColor(Color::White());

  ASSERT_TRUE(text_.ready()) << "no font with Cyrillic letters (fonts-dejavu-core)";
  DrawnFrame frame(270, 480);
  capture_.Capture(list_, 270, 480);
  frame.Ours(list_, capture_.textures());

  // Gradient stops: the top colour at the top edge, the middle one at the horizon, the bottom
  // one at the bottom edge.
  // The edges sit a little inside the planes' ends, so a little of the middle colour shows.
  EXPECT_LE(Distance(frame.At(135, 1), ToRgb(top)), 24);
  EXPECT_GT(Distance(frame.At(135, 1), ToRgb(mid)), 50);
  EXPECT_LE(Distance(frame.At(135, 478), ToRgb(bottom)), 24);
  EXPECT_GT(Distance(frame.At(135, 478), ToRgb(mid)), 50);
  int horizon = -1;
  for (int y = 0; y < 480 && horizon < 0; ++y) {
    if (Distance(frame.At(5, y), ToRgb(mid)) <= 2) horizon = y;
  }
  ASSERT_GE(horizon, 0) << "no row shows the middle colour";

  // The near wall: obstacles in their colour (front faces lit at 0.82), the door its colour
  // over the backdrop.
  const Vector3 left = camera->WorldToScreenPoint({eye.x - 3.0f, wallY, wallZ - 0.15f});
  const Vector3 middle = camera->WorldToScreenPoint({eye.x, wallY, wallZ - 0.15f});
  const int sx = static_cast<int>(left.x * 270 / engine::Screen::width());
  const int sy = 480 - 1 - static_cast<int>(left.y * 480 / engine::Screen::height());
  EXPECT_LE(Distance(frame.At(sx, sy), ToRgb(obstacleColor, 0.82f)), 10);
  const Rgb doorPixel = frame.At(static_cast<int>(middle.x * 270 / engine::Screen::width()), sy);
  EXPECT_GT(doorPixel.g, doorPixel.r + 60) << "the door shows green";

  // Far away the obstacle is lost in the fog.
  const Vector3 far = camera->WorldToScreenPoint({eye.x + 8.0f, wallY, eye.z + 299.8f});
  const Rgb fogged = frame.At(static_cast<int>(far.x * 270 / engine::Screen::width()),
                              480 - 1 - static_cast<int>(far.y * 480 / engine::Screen::height()));
  EXPECT_LE(Distance(fogged, ToRgb(mid)), 3);

  // The label: white strokes of real Cyrillic glyphs near the bottom.
  TTF_Font* font = TTF_OpenFont(engine::Fonts().regular.c_str(), 20);
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x0416)) << engine::Fonts().regular << " has no Cyrillic";
  TTF_CloseFont(font);
  int white = 0;
  for (int y = 400; y < 480; ++y) {
    for (int x = 0; x < 270; ++x) white += Distance(frame.At(x, y), {255, 255, 255}) <= 40 ? 1 : 0;
  }
  EXPECT_GT(white, 300) << "the Cyrillic label draws glyphs, not empty boxes or nothing";
}

}  // namespace
