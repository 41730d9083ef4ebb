#include "src/player/player_trail_controller.h"

#include "engine/core/handle.h"
#include "src/player/line_controller.h"
#include "src/player/player_particle_controller.h"
#include "src/player/ui_event_manager.h"

namespace game {

void PlayerTrailController::Awake() {
  // The hub never drops subscribers; a destroyed trail just stops answering.
  engine::Handle<PlayerTrailController> self(this);
  UIEventManager::OnWorldChanged += [self]() {
    if (PlayerTrailController* trail = self.Get()) trail->Init();
  };
}

void PlayerTrailController::Init() {
  if (!CurrentWorldColors) return;
  const std::optional<PlayerColors> world = CurrentWorldColors();
  if (!world) return;
  if (_lineController != nullptr) _lineController->Init(*world);
  if (_particleController != nullptr) _particleController->Init(*world);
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
