/*
 * Passes each call on to the line and the halo, either of which may be null. Colours arrive by two
 * routes that both end in Init: Start picks up a world applied earlier, and the event subscribed
 * to in Awake covers later changes. Speed and play state are forwarded as they come and not stored
 * here.
 */
#include "src/player/player_trail_controller.h"

#include <memory>

#include "engine/core/handle.h"
#include "src/player/line_controller.h"
#include "src/player/player_particle_controller.h"
#include "src/core/ui_event_manager.h"
#include "src/progress/world_module.h"

namespace game {

void PlayerTrailController::Awake() {
  // The hub never drops subscribers; a destroyed trail just stops answering.
  engine::Handle<PlayerTrailController> self(this);
  UIEventManager::OnWorldChanged += [self]() {
    if (PlayerTrailController* trail = self.Get()) trail->Init();
  };
}

void PlayerTrailController::Init() {
  // The local shared pointer keeps this world alive until both parts have read its colours, even
  // if currentWorld is replaced meanwhile.
  const std::shared_ptr<WorldData> world = WorldModule::currentWorld;
  if (!world || !world->staticData) return;
  if (_lineController != nullptr) _lineController->Init(*world->staticData);
  if (_particleController != nullptr) _particleController->Init(*world->staticData);
}

void PlayerTrailController::SetSpeed(float speed) {
  if (_lineController != nullptr) _lineController->SetSpeed(speed);
  if (_particleController != nullptr) _particleController->SetSpeed(speed);
}

void PlayerTrailController::Play() {
  if (_particleController != nullptr) _particleController->Play();
  if (_lineController != nullptr) _lineController->Play();
}

void PlayerTrailController::Stop() {
  if (_particleController != nullptr) _particleController->Stop();
  if (_lineController != nullptr) {
    _lineController->Clear();
    _lineController->Stop();
  }
}

}  // namespace game
