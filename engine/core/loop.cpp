#include "engine/core/loop.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/preference_store.h"
#include "engine/core/reset_on_restart.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace engine {
namespace {
Backend* g_backend = nullptr;
}

void Loop::SetBackend(Backend* backend) { g_backend = backend; }
Backend* Loop::backend() { return g_backend; }

void Loop::Step(float unscaledDelta) {
  Runtime& rt = Runtime::Get();
  rt.inFrame = true;

  InputState input;
  if (g_backend != nullptr) {
    g_backend->PollInput(input);
    Input::SetState(input);
  }
  Time::Advance(unscaledDelta);
  rt.components.RunStart();
  rt.components.RunUpdate();
  rt.routines.ResumeDue();
  Tweens::Advance(Time::deltaTime(), Time::unscaledDeltaTime());
  rt.components.RunLateUpdate();
  rt.destroyQueue.ReleaseQueued();
  rt.inFrame = false;
  SceneLoader::Tick();
  rt.destroyQueue.ReleaseQueued();
  rt.routines.Compact();
  rt.components.Compact();
  // What the frame woke (a loaded scene, an opened window, an instantiated object) starts
  // before it is first drawn; a Start may wake more. A scene switch asked for here waits for
  // the next frame, as one asked for by any callback.
  rt.inFrame = true;
  while (rt.components.RunStart() > 0) {
  }
  rt.inFrame = false;

  if (g_backend != nullptr) g_backend->Present();
}

void Loop::Reset() {
  Tweens::Reset();
  SceneLoader::Reset();
  Runtime::Get().Reset();
  Resources::ForgetPrototypes();
  Time::Reset();
  Input::Reset();
  PreferenceStore::Reset();
  Application::Reset();
  ResetOnRestart::All();
}

}  // namespace engine
