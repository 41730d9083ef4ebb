#pragma once
// Where the game keeps its files, what it is, and the device's language.
#include <string>

namespace engine {

enum class SystemLanguage { Unknown, English, Russian, Ukrainian, Belarusian, German, French, Spanish };

class Application {
 public:
  // XDG data home + "/glowgate" unless --data-dir or GLOWGATE_DATA_DIR say otherwise; with
  // neither XDG_DATA_HOME nor HOME, "glowgate-data" in the working folder (with a warning).
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // The static data folder (data/).
  static const std::string& streamingAssetsPath();
  static void SetStreamingAssetsPath(std::string path);
  static std::string version();
  static SystemLanguage systemLanguage();
  // From a locale name such as "ru_RU.UTF-8".
  static SystemLanguage LanguageFromLocale(const std::string& locale);

  // Reads --data-dir DIR and GLOWGATE_DATA_DIR (the flag wins). Returns false, with an error
  // in the log, for a malformed command line.
  static bool Configure(int argc, const char* const* argv);

  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  // Also waits for the saves still being written.
  static void Reset();

 private:
  static inline bool quitRequested_ = false;
};

}  // namespace engine
