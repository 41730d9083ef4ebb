#include "src/core/game_core.h"

#include <cctype>

#include "engine/core/application.h"
#include "engine/core/log.h"

#if !defined(__EMSCRIPTEN__)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstring>

extern char** environ;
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

#if !defined(__EMSCRIPTEN__)
// Openers still running (0: a free slot). They are reaped as they end, from a SIGCHLD handler,
// so that the game never waits for one and none is left behind as a zombie.
constexpr int kOpenerSlots = 8;
std::atomic<pid_t> openers[kOpenerSlots];
struct sigaction previousOnChild;

// Async-signal-safe: only waitpid and atomics.
void ReapOpeners() {
  for (std::atomic<pid_t>& slot : openers) {
    const pid_t pid = slot.load();
    // Not 0: it ended, and is reaped now, or someone else reaped it already.
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) != 0) slot.store(0);
  }
}

void OnChildEnded(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  ReapOpeners();
  errno = savedErrno;
  // Whoever handled SIGCHLD before still hears of its own children.
  if ((previousOnChild.sa_flags & SA_SIGINFO) != 0) {
    if (previousOnChild.sa_sigaction != nullptr) previousOnChild.sa_sigaction(signal, info, context);
  } else if (previousOnChild.sa_handler != SIG_DFL && previousOnChild.sa_handler != SIG_IGN) {
    previousOnChild.sa_handler(signal);
  }
}

void ReapOpenersAsTheyEnd() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_sigaction = OnChildEnded;
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGCHLD, &action, &previousOnChild) == 0;
  }();
  (void)installed;
}

std::atomic<pid_t>* FreeOpenerSlot() {
  for (int pass = 0; pass < 2; ++pass) {
    for (std::atomic<pid_t>& slot : openers) {
      if (slot.load() == 0) return &slot;
    }
    ReapOpeners();
  }
  return nullptr;
}
#endif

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
  ReapOpenersAsTheyEnd();
  std::atomic<pid_t>* slot = FreeOpenerSlot();
  if (slot == nullptr) {
    engine::Log::Error("Can't open url '" + url + "': too many links are still opening");
    return;
  }
  // The link is the opener's one argument, never seen by a shell.
  char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t opener = 0;
  const int failed = posix_spawnp(&opener, "xdg-open", nullptr, nullptr, argv, environ);
  if (failed != 0) {
    engine::Log::Error("Can't open url '" + url + "': the opener could not be started (" + std::strerror(failed) + ")");
    return;
  }
  slot->store(opener);
  // It may have ended before its slot was filled, its SIGCHLD finding nothing to reap.
  ReapOpeners();
#endif
}

}  // namespace game
