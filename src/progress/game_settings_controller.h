#pragma once
// The settings kept in a save bit: whether the game vibrates. Sound lives in the preference
// store, the language in the localisation.
#include <memory>

#include "src/progress/game_settings_bit.h"
#include "src/progress/i_bit_module.h"

namespace game {

class GameSettingsController {
 public:
  // Loads the bit and hands the stored switch to the vibration controller.
  explicit GameSettingsController(IBitModule& bitModule);

  bool HasVibration() const { return _bit->hasVibration; }
  // Stores the value only; the settings window also tells the vibration controller.
  void SetVibration(bool value);

 private:
  IBitModule& _bitModule;
  std::shared_ptr<GameSettingsBit> _bit;
};

}  // namespace game
