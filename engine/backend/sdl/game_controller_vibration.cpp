#include "engine/backend/sdl/game_controller_vibration.h"

#include <algorithm>
#include <iterator>

namespace engine {

GameControllerVibration::GameControllerVibration() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  Open();
}

GameControllerVibration::~GameControllerVibration() {
  // Uninstalls itself only if still the current service, so that no pointer to a destroyed object
  // stays behind.
  if (&VibrationService::Current() == this) VibrationService::Install(nullptr);
  // Controllers are closed while their subsystem is still running.
  CloseAll();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllerVibration::CloseAll() {
  for (SDL_GameController*& c : opened_) {
    if (c != nullptr) SDL_GameControllerClose(c);
    c = nullptr;
  }
  controller_ = nullptr;
}

void GameControllerVibration::Refresh() {
  const bool had = HasVibrator();
  Open();
  if (HasVibrator() != had && &VibrationService::Current() == this) VibrationService::OnVibratorChanged().Invoke();
}

void GameControllerVibration::Open() {
  CloseAll();
  if (!started_) return;
  const int count = std::min(SDL_NumJoysticks(), static_cast<int>(std::size(opened_)));
  int slot = 0;
  for (int i = 0; i < count; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (c == nullptr) continue;
    opened_[slot++] = c;
    if (controller_ == nullptr && SDL_GameControllerHasRumble(c) == SDL_TRUE) controller_ = c;
  }
}

void GameControllerVibration::Vibrate(long milliseconds) {
  if (controller_ == nullptr || milliseconds <= 0) return;
  // One call lasts at most five seconds: 8000 becomes 5000.
  const auto duration = static_cast<Uint32>(std::min(milliseconds, 5000L));
  SDL_GameControllerRumble(controller_, 0xC000, 0xC000, duration);
}

}  // namespace engine
