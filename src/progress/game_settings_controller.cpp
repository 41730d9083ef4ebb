/*
 * Keeps the vibration switch in a save bit and registers each change for a later write.
 */
#include "src/progress/game_settings_controller.h"

#include "src/audio/vibration_controller.h"

namespace game {

GameSettingsController::GameSettingsController(IBitModule& bitModule)
    : _bitModule(bitModule), _bit(std::make_shared<GameSettingsBit>()) {
  // Load comes first, because SetVibration below reads the loaded value.
  _bit->Load();
  _bitModule.AddBit(_bit);
  VibrationController::SetVibration(_bit->hasVibration);
}

void GameSettingsController::SetVibration(bool value) {
  _bit->hasVibration = value;
  _bitModule.RegisterChangeBit(_bit);
}

}  // namespace game
