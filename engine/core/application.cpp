#include "engine/core/application.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/file_io.h"
#include "engine/core/log.h"

#ifndef GLOWGATE_VERSION
#define GLOWGATE_VERSION "0.0.0"
#endif
#ifndef GLOWGATE_STREAMING_ASSETS
#define GLOWGATE_STREAMING_ASSETS "data"
#endif

namespace engine {
namespace {

std::string g_dataOverride;
// Whether the last resort for the saves has been named since the data folder last changed:
// once each time the saves move there, not on every save.
bool g_toldLastResort = false;
std::string g_assetsOverride;

// An unset variable comes back as an empty string, so callers treat unset and set-to-empty alike
// and fall through to their next choice.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

}  // namespace

const std::string& Application::persistentDataPath() {
  static std::string path;
  if (!g_dataOverride.empty()) {
    path = g_dataOverride;
  } else if (std::string env = Env("GLOWGATE_DATA_DIR"); !env.empty()) {
    path = env;
  } else if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) {
    path = xdg + "/glowgate";
  } else if (std::string home = Env("HOME"); !home.empty()) {
    path = home + "/.local/share/glowgate";
  } else {
    // Only the folder the game was started from is left, which nobody would look in: say where.
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::absolute("glowgate-data", ec);
    path = ec ? std::string("glowgate-data") : here.string();
    if (!g_toldLastResort) Log::Warning("Neither XDG_DATA_HOME nor HOME is set, so progress is saved in " + path);
    g_toldLastResort = true;
    return path;
  }
  g_toldLastResort = false;
  return path;
}

void Application::SetPersistentDataPath(std::string path) {
  g_dataOverride = std::move(path);
  g_toldLastResort = false;
}

const std::string& Application::streamingAssetsPath() {
  static std::string path;
  path = !g_assetsOverride.empty() ? g_assetsOverride : std::string(GLOWGATE_STREAMING_ASSETS);
  return path;
}

void Application::SetStreamingAssetsPath(std::string path) { g_assetsOverride = std::move(path); }

std::string Application::version() { return GLOWGATE_VERSION; }

SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
  // "ru_RU.UTF-8" is cut at the underscore to "ru"; without a separator, find_first_of gives npos
  // and the whole name stays.
  std::string code = locale.substr(0, locale.find_first_of("_.@-"));
  for (auto& ch : code) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  if (code == "ru") return SystemLanguage::Russian;
  if (code == "en") return SystemLanguage::English;
  if (code == "uk") return SystemLanguage::Ukrainian;
  if (code == "be") return SystemLanguage::Belarusian;
  if (code == "de") return SystemLanguage::German;
  if (code == "fr") return SystemLanguage::French;
  if (code == "es") return SystemLanguage::Spanish;
  return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
  // The usual precedence of the C library's locale variables.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string v = Env(name);
    // The first variable that is not empty decides, even when its language is Unknown: LC_ALL=C
    // hides LANG=ru_RU.
    if (!v.empty()) return LanguageFromLocale(v);
  }
  return SystemLanguage::Unknown;
}

bool Application::Configure(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--data-dir") == 0) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        Log::Error("--data-dir needs a folder");
        return false;
      }
      // Stepping past the folder keeps it from being read as a flag itself. Other arguments are
      // ignored, and a repeated flag replaces the earlier folder.
      g_dataOverride = argv[++i];
    } else if (std::strncmp(arg, "--data-dir=", 11) == 0) {
      if (arg[11] == '\0') {
        Log::Error("--data-dir needs a folder");
        return false;
      }
      g_dataOverride = arg + 11;
    }
  }
  return true;
}

// Folder overrides survive a reset.
void Application::Reset() {
  quitRequested_ = false;
  // What comes next may read the saves back from the files.
  FinishFileWrites();
}

}  // namespace engine
