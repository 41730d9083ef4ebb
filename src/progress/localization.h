#pragma once
// The interface texts by key in the player's language. Texts that show a number hold "%val%",
// which the caller replaces. A missing text shows its key.
#include <map>
#include <memory>
#include <string>

#include "engine/core/reset_on_restart.h"
#include "src/core/event.h"
#include "src/progress/i_bit_module.h"
#include "src/progress/language.h"
#include "src/progress/localization_bit.h"

namespace game {

class Localization {
 public:
  // Loads the language (the device's on a first start) and builds the tables from the
  // language assets. The static data must be loaded. Every composition calls it with its own
  // bit module.
  static void Init(IBitModule& bitModule);
  // Stored a frame later through the bit module of the latest Init; once that module is gone
  // the change is shown but not stored (an error). OnLocalize is raised even when the language
  // does not change.
  static void SetCurrentLanguage(Language lang);
  static std::string Localize(const std::string& key);
  static Language currentLanguage() { return _bit ? _bit->currentLanguage : Language::English; }

  static inline Event<> OnLocalize;

  static void Reset();
  static inline const engine::ResetOnRestart resetOnRestart{&Reset};

 private:
  static inline std::map<Language, std::map<std::string, std::string>> _localizations;
  static inline std::shared_ptr<LocalizationBit> _bit;
  static inline IBitModule* _bitModule = nullptr;
  static inline std::weak_ptr<const void> _bitModuleLifetime;
};

class LocalizationUtils {
 public:
  // "Ru" is Russian; anything else is English.
  static Language GetLanguageFromString(const std::string& langStr) {
    return langStr == "Ru" ? Language::Russian : Language::English;
  }
};

}  // namespace game
