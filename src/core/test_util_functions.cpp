/*
 * Registers the first instance to wake, stores the game's modules on it as plain pointers it does
 * not own, and applies its time scale each frame.
 */
#include "src/core/test_util_functions.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

void TestUtilFunctions::Awake() {
  if (!_instance) _instance = engine::Handle<TestUtilFunctions>(this);
}

void TestUtilFunctions::Init(IGameProgressController* gameProgressController, IWorldVisualController* worldVisual,
                             IWorldModule* worldModule, IBitModule* bitModule) {
  TestUtilFunctions* self = _instance.Get();
  if (self == nullptr) {
    engine::Log::Error("TestUtilFunctions.Init: no TestUtilFunctions in the scene");
    return;
  }
  self->gameProgressController = gameProgressController;
  self->worldVisual = worldVisual;
  self->worldModule = worldModule;
  self->bitModule = bitModule;
}

void TestUtilFunctions::Update() {
  // Turning the switch off only ends the writes; the last scale set stays in force.
  if (useTimeScale) engine::Time::SetTimeScale(timeScale);
}

}  // namespace game
