/*
 * Holds one text table per language and looks keys up in the table of the language stored in the
 * bit. Init comes first: it loads the bit, hands it to the bit module and fills the tables that
 * Localize reads.
 */
#include "src/progress/localization.h"

#include "engine/core/log.h"
#include "src/progress/asset_manager.h"
#include "src/progress/language_static_data.h"

namespace game {

void Localization::Init(IBitModule& bitModule) {
  // This drops earlier subscribers too, so listeners have to connect after Init.
  OnLocalize.Clear();
  _bitModule = &bitModule;
  _bitModuleLifetime = bitModule.Lifetime();
  _bit = std::make_shared<LocalizationBit>();
  _bit->Load();
  _bitModule->AddBit(_bit);

  _localizations.clear();
  if (auto languages = AssetManager::GetStaticDatas<LanguageStaticData>()) {
    for (const auto& language : *languages) {
      // Assets of the same language share one table; for a repeated key the later text wins.
      auto& table = _localizations[language->language];
      for (const auto& item : language->localizations.items) table[item.key] = item.text;
    }
  }
}

void Localization::SetCurrentLanguage(Language lang) {
  // Before Init, or after Reset, there is no bit to hold the choice, so the call does nothing and
  // raises no event.
  if (!_bit) return;
  _bit->currentLanguage = lang;
  // The module of a composition that has been torn down must not be written through.
  if (_bitModule != nullptr && !_bitModuleLifetime.expired()) {
    _bitModule->RegisterChangeBit(_bit);
  } else {
    engine::Log::Error("Localization: no live bit module; the language change is not stored");
  }
  OnLocalize.Invoke();
}

std::string Localization::Localize(const std::string& key) {
  const Language language = currentLanguage();
  auto table = _localizations.find(language);
  if (table == _localizations.end()) {
    engine::Log::Error(std::string("There is no localization for language = ") + LanguageName(language));
    return key;
  }
  auto text = table->second.find(key);
  if (text != table->second.end()) return text->second;
  engine::Log::Error("There is no localization with key = " + key);
  return key;
}

void Localization::Reset() {
  OnLocalize.Clear();
  _localizations.clear();
  _bit.reset();
  _bitModule = nullptr;
  _bitModuleLifetime.reset();
}

}  // namespace game
