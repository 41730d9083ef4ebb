// Frames of whole scenes: what a player sees is in the pixels, and our own rasteriser draws the
// same pictures as SDL's geometry path.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/backend/sdl/scene_renderer.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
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

class Frame {
 public:
  Frame(int w, int h) : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~Frame() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The current scene, by a renderer made for it; SDL's geometry path for every shape unless
  // `ownRasteriser`.
  void Draw(bool ownRasteriser = true) {
    engine::SceneRenderer drawer(renderer_, surface_);
    drawer.SetOwnRasteriser(ownRasteriser);
    drawer.Draw();
  }
  Rgb At(int x, int y) const {
    const Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_ = nullptr;
};

int Distance(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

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

// Pixels of the two frames more than `levels` apart, within rows [fromRow, toRow).
int PixelsApart(const Frame& a, const Frame& b, int levels, int fromRow, int toRow) {
  int count = 0;
  for (int y = fromRow; y < toRow; ++y) {
    for (int x = 0; x < a.surface()->w; ++x) count += Distance(a.At(x, y), b.At(x, y)) > levels ? 1 : 0;
  }
  return count;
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
game::GameWindowView* GameWindowOverLevel(testing_support::LevelScene& scene, engine::HeadlessBackend& backend, size_t walls) {
  PlayUntilWalls(scene, backend, walls);
  game::GameWindowView* view = ShowGameWindowAlone();
  if (view != nullptr) view->Init(5, 1280);
  return view;
}

// The densest level at top speed, as the render benchmark draws it: walls, doors, bursts,
// trail, sparks, backdrop and fog.
class FrameTest : public testing_support::EngineTest {};

TEST_F(FrameTest, OwnRasteriserDrawsTheLevelAsSdlDoesWithinOneColourLevel) {
  engine::Random::InitState(2024);
  game::UIEventManager::Reset();
  engine::HeadlessBackend backend;
  {
    testing_support::LevelScene scene(testing_support::LevelScene::Options{1, 540, 5});
    PlayUntilWalls(scene, backend, 18);
    ASSERT_GE(scene.spawner().GetWalls().size(), 18u);

    Frame sdl(540, 960), own(540, 960);
    sdl.Draw(false);
    {
      engine::SceneRenderer drawer(own.renderer(), own.surface());
      ASSERT_TRUE(drawer.ownRasteriser());
      drawer.Draw();
      EXPECT_GT(drawer.drawnShapes(), 200);
      EXPECT_EQ(drawer.backdropDraws(), 1);
      // The camera following the player sideways leaves the backdrop's picture as it was; a
      // new world redraws it.
      engine::Transform& camera = scene.camera().transform();
      camera.SetPosition(camera.position() + Vector3(0.5f, 0.0f, 0.0f));
      drawer.Draw();
      EXPECT_EQ(drawer.backdropDraws(), 1);
      ASSERT_TRUE(scene.ApplyWorld(1));
      drawer.Draw();
      EXPECT_EQ(drawer.backdropDraws(), 2);
      camera.SetPosition(camera.position() - Vector3(0.5f, 0.0f, 0.0f));
      ASSERT_TRUE(scene.ApplyWorld(0));
      drawer.Draw();
    }
    // Edges may fall on the other side of a pixel centre; inside every shape the colour holds.
    int over1 = 0, over8 = 0;
    for (int y = 0; y < 960; ++y) {
      for (int x = 0; x < 540; ++x) {
        const int d = Distance(sdl.At(x, y), own.At(x, y));
        over1 += d > 1 ? 1 : 0;
        over8 += d > 8 ? 1 : 0;
      }
    }
    EXPECT_LT(over1, 540 * 960 / 200) << "pixels more than one level apart";
    EXPECT_LT(over8, 540 * 960 / 250) << "pixels far apart";
  }
}

// The in-game window over the level: its discs and bar (pictures scaled and tinted) and its
// labels are copied by our own code when it fills the frame, and must look as SDL's copies do.
TEST_F(FrameTest, OwnCopiesOfTheInterfaceMatchSdlsWithinOneColourLevel) {
  engine::Random::InitState(2024);
  game::UIEventManager::Reset();
  engine::HeadlessBackend backend;
  {
    testing_support::LevelScene scene(testing_support::LevelScene::Options{1, 540, 5});
    game::GameWindowView* view = GameWindowOverLevel(scene, backend, 8);
    ASSERT_NE(view, nullptr);
    view->ChangeMultiply(4);
    view->ChangeProgress(0.6f);

    Frame sdl(540, 960), own(540, 960), bare(540, 960);
    sdl.Draw(false);
    own.Draw();
    view->gameObject().SetActive(false);
    bare.Draw();
    // The window sits in the top quarter: there it must change the picture, the same way.
    EXPECT_GT(PixelsApart(own, bare, 8, 0, 240), 5000) << "the window is drawn";
    EXPECT_LT(PixelsApart(sdl, own, 1, 0, 240), 540 * 240 / 200) << "pixels more than one level apart";
    EXPECT_LT(PixelsApart(sdl, own, 8, 0, 240), 540 * 240 / 1000) << "pixels far apart";
  }
}

// A frame read now and drawn later (the web front end does so) shows the
// scene as it was read, pixel for pixel as drawing it then would have.
TEST_F(FrameTest, ACapturedFrameDrawnLaterIsTheFrameOfItsMoment) {
  engine::Random::InitState(2024);
  game::UIEventManager::Reset();
  engine::HeadlessBackend backend;
  {
    testing_support::LevelScene scene(testing_support::LevelScene::Options{1, 540, 5});
    game::GameWindowView* view = GameWindowOverLevel(scene, backend, 12);
    ASSERT_NE(view, nullptr);
    view->ChangeProgress(0.6f);

    Frame direct(540, 960), later(540, 960), now(540, 960);
    direct.Draw();
    engine::SceneRenderer::Frame captured;
    engine::SceneRenderer::Capture(captured, 540, 960);
    // The game goes on: walls move, the score and the bar change.
    for (int frame = 0; frame < 20; ++frame) backend.Run(1);
    view->Init(6, 9999);
    view->ChangeProgress(0.1f);
    {
      engine::SceneRenderer drawer(later.renderer(), later.surface());
      drawer.SetBackdropCached(false);  // as screenshots are drawn
      drawer.Render(captured);
    }
    now.Draw();
    EXPECT_EQ(PixelsApart(direct, later, 0, 0, 960), 0);
    EXPECT_GT(PixelsApart(direct, now, 8, 0, 960), 5000) << "the scene did change meanwhile";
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

  Frame frame(270, 480);
  engine::SceneRenderer drawer(frame.renderer(), frame.surface());
  ASSERT_TRUE(drawer.hasFont()) << "no font with Cyrillic letters (fonts-dejavu-core)";
  drawer.Draw();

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
  TTF_Font* font = TTF_OpenFont(drawer.fontPath().c_str(), 20);
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x0416)) << drawer.fontPath() << " has no Cyrillic";
  TTF_CloseFont(font);
  int white = 0;
  for (int y = 400; y < 480; ++y) {
    for (int x = 0; x < 270; ++x) white += Distance(frame.At(x, y), {255, 255, 255}) <= 40 ? 1 : 0;
  }
  EXPECT_GT(white, 300) << "the Cyrillic label draws glyphs, not empty boxes or nothing";
}

}  // namespace
