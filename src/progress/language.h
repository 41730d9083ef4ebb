#pragma once
// The interface languages. Stored in saves as the integer value, so the numbers never change.
namespace game {

enum class Language { Russian = 0, English = 1 };

// "Russian" or "English"; "unknown" for a value outside the enumeration.
const char* LanguageName(Language language);
inline bool IsKnownLanguage(int value) { return value == 0 || value == 1; }

}  // namespace game
