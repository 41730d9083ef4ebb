#include "src/core/game_core.h"

#include <cctype>

#include "engine/core/application.h"
#include "engine/core/log.h"

#if !defined(__EMSCRIPTEN__)
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace game {
namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

void GameCore::QuitGame() { engine::Application::Quit(); }

bool GameCore::IsOpenableUrl(const std::string& url) {
  size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  if (url.size() == schemeLength) return false;
  // Whitespace and control characters have no place in a link and could confuse the opener.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

void GameCore::TryOpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    engine::Log::Error("Can't open url '" + url + "': only http and https links are opened");
    return;
  }
#if defined(__EMSCRIPTEN__)
  engine::Log::Warning("Can't open url '" + url + "': not supported on this platform");
#else
  // Double fork: the opener is adopted by init, so no zombie is left behind and we never wait
  // for the browser.
  pid_t child = fork();
  if (child < 0) {
    engine::Log::Error("Can't open url '" + url + "': fork failed");
    return;
  }
  if (child == 0) {
    pid_t opener = fork();
    if (opener == 0) {
      char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      execvp("xdg-open", argv);
      _exit(127);
    }
    _exit(opener < 0 ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    engine::Log::Error("Can't open url '" + url + "': the opener could not be started");
  }
#endif
}

}  // namespace game
