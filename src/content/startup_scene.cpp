/*
 * Builds the opening scene in code: the services, then a canvas with background, title, dots and
 * error label, and last the animator and the window that uses them. Start registers both scenes
 * and loads this one by name, which leads to Build. The clips address the parts by their path
 * below the screen object, so the names given in Build and those in the clips must agree. The
 * closing clip ends in an event that is handed to the window.
 */
#include "src/content/startup_scene.h"

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/ui/rect_transform.h"
#include "src/content/main_scene.h"
#include "src/content/services.h"
#include "src/content/ui/ui_layout.h"
#include "src/content/ui/window_parts.h"
#include "src/content/window_holder.h"
#include "src/ui/loading_window.h"

namespace game {
namespace {

using namespace ui_layout;

constexpr engine::Color kBackground{0.106f, 0.063f, 0.251f, 1.0f};  // the first world's top colour
constexpr engine::Color kGlow{0.302f, 0.953f, 1.0f, 1.0f};           // and its door colour
constexpr int kDots = 3;
constexpr float kDotCycle = 1.2f;
// Paths that the closing clip fades out. A dot added through kDots needs its path here too, or it
// stays visible; the error label is not faded.
const char* const kFaded[] = {"Background", "Title", "Dots/0", "Dots/1", "Dots/2"};

void AddAnimations(engine::Animator& animator) {
  // Three dots light up in turn while loading: no words, which could only come from the data.
  auto loading = std::make_shared<engine::AnimationClip>("Loading", kDotCycle, true);
  for (int i = 0; i < kDots; ++i) {
    const std::string dot = "Dots/" + std::to_string(i);
    // Each dot starts a third of the cycle after the one before. Dot 1 has lit = 0.4: it is held
    // at 0.25 until then, peaks at 0.55 s and is dim again at 0.9 s.
    const float lit = kDotCycle * i / kDots;
    // Holds a later dot dim from the start of the cycle. Dot 0 lights at time 0, where this key
    // would double the next one.
    if (lit > 0.0f) loading->AddAlphaKey(dot, 0.0f, 0.25f);
    loading->AddAlphaKey(dot, lit, 0.25f);
    loading->AddAlphaKey(dot, lit + 0.15f, 1.0f).AddAlphaKey(dot, lit + 0.5f, 0.25f);
    loading->AddAlphaKey(dot, kDotCycle, 0.25f);
  }
  animator.AddState("Loading", loading);

  auto disable = std::make_shared<engine::AnimationClip>("Disable", StartupScene::DisableSeconds, false);
  for (const char* path : kFaded) disable->AddAlphaKey(path, 0.0f, 1.0f).AddAlphaKey(path, StartupScene::DisableSeconds, 0.0f);
  disable->AddScaleKey("Title", 0.0f, {1.0f, 1.0f, 1.0f}).AddScaleKey("Title", StartupScene::DisableSeconds, {1.15f, 1.15f, 1.0f});
  // Fires on the clip's last moment, when the parts have faded out; the name must match the event
  // target set in Build.
  disable->AddEvent(StartupScene::DisableSeconds, "OnDisappear");
  animator.AddState("Disable", disable);
  animator.AddTransition("", LoadingWindow::Disable(), "Disable");
  // Real time: nothing may hold the way into the game.
  animator.SetUseUnscaledTime(true);
}

}  // namespace

void StartupScene::Register() {
  engine::SceneLoader::Register(Name, &StartupScene::Build);
  MainScene::Register();
}

void StartupScene::Build(engine::Scene&) {
  // Comes first so that the procedure runner and the sound manager exist before the loading window
  // wakes.
  KeepServices();

  engine::Transform* canvas = BuildInterfaceCanvas();
  engine::RectTransform* screen = MakeRect(*canvas, "LoadingScreen", Fill());
  engine::Transform& root = screen->transform();
  MakeImage(root, "Background", Fill(), kBackground);
  engine::TextLabel* title =
      MakeLabel(root, "Title", At(0.5f, 0.58f, 1000.0f, 220.0f), 130.0f, kGlow, engine::TextAlignment::MiddleCenter,
                engine::FontStyle::Bold);
  title->SetText("GLOWGATE");
  title->wrap = false;
  engine::RectTransform* dots = MakeRect(root, "Dots", At(0.5f, 0.42f, 240.0f, 60.0f));
  const engine::SpritePtr round = DiscSprite();
  for (int i = 0; i < kDots; ++i) {
    // The index serves as the object's name, which gives the paths "Dots/0" to "Dots/2", and
    // places the dots at x -80, 0 and 80.
    MakeImage(dots->transform(), std::to_string(i), At(0.5f, 0.5f, 40.0f, 40.0f, (i - 1) * 80.0f), kGlow, round);
  }
  engine::TextLabel* error = MakeLabel(root, "Error", Row(0.36f, 520.0f, 90.0f), 46.0f, kText);

  auto* animator = screen->gameObject().AddComponent<engine::Animator>();
  AddAnimations(*animator);

  // Last: it starts everything when it wakes.
  auto* window = screen->gameObject().AddComponent<LoadingWindow>();
  window->_animator = animator;
  window->_errorLabel = error;
  window->_loadingIndicator = &dots->gameObject();
  // The lambda holds a bare pointer to the window, which relies on window and animator living on
  // the same object.
  animator->SetEventTarget("OnDisappear", [window](const engine::AnimationEvent&) { window->OnDisappear(); });
}

bool StartupScene::Start() {
  // The loader finds scenes by name, so they have to be registered before the load.
  Register();
  return engine::SceneLoader::Load(Name) != nullptr;
}

}  // namespace game
