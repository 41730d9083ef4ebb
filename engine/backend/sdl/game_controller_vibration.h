#pragma once
// Vibration through the first game controller that can rumble; without one there is no
// vibrator. Controllers plugged in or out while the game runs are picked up by Refresh.
#include <SDL.h>

#include "engine/services/vibration_service.h"

namespace engine {

class GameControllerVibration final : public VibrationService {
 public:
  GameControllerVibration();
  ~GameControllerVibration() override;
  GameControllerVibration(const GameControllerVibration&) = delete;
  GameControllerVibration& operator=(const GameControllerVibration&) = delete;

  bool HasVibrator() const override { return controller_ != nullptr; }
  void Vibrate(long milliseconds) override;

  // On a controller plugged in or out: opens every controller again and picks the rumbling one,
  // telling OnVibratorChanged when that makes a vibrator come or go.
  void Refresh();

 private:
  // Opens every controller (their sticks and buttons steer too) and picks the rumbling one.
  void Open();
  void CloseAll();

  SDL_GameController* controller_ = nullptr;  // the vibrator, one of opened_
  SDL_GameController* opened_[8] = {};
  bool started_ = false;
};

}  // namespace engine
