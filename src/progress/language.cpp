/*
 * Maps a language to a static string, which callers must not free.
 */
#include "src/progress/language.h"

namespace game {

const char* LanguageName(Language language) {
  switch (language) {
    case Language::Russian: return "Russian";
    case Language::English: return "English";
  }
  return "unknown";
}

}  // namespace game
