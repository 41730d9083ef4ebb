#include "src/core/game_core.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

// Children of this process that have ended and were not reaped.
int Zombies() {
  int zombies = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "pid (name) state ppid ...": the name may hold spaces, so read after its last ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &parent) == 2 && state == 'Z' &&
        parent == static_cast<long>(getpid())) {
      ++zombies;
    }
  }
  return zombies;
}

template <class Condition>
bool Within(std::chrono::seconds limit, Condition condition) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(GameCoreTest, OnlyHttpLinksWithoutControlCharactersAreOpened) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://example.org/page?a=1", true},
      {"HTTP://example.org", true},
      {"http://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n; rm -rf ~", false},
      {"ftp://example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(game::GameCore::IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(GameCoreTest, RefusedLinkIsLoggedAndQuitAsksTheEngine) {
  engine::LogCapture log;
  game::GameCore::TryOpenUrl("file:///etc/passwd");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't open url 'file:///etc/passwd': only http and https links are opened"));

  // The quit request is process-wide, so it is cleared before the check to prove QuitGame sets it,
  // and afterwards to leave no request behind.
  engine::Application::Reset();
  game::GameCore::QuitGame();
  EXPECT_TRUE(engine::Application::quitRequested());
  engine::Application::Reset();
}

// The opener gets the link as its one argument, untouched by any shell; the game does not wait
// for it, and it is reaped once it ends.
TEST(GameCoreTest, ALinkIsHandedToTheOpenerWhichIsNeitherAwaitedNorLeftAZombie) {
  const fs::path dir = fs::temp_directory_path() / ("glowgate-opener-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path opener = dir / "xdg-open";
  {
    std::ofstream script(opener);
    script << "#!/bin/sh\n"
           << "while [ ! -e '" << (dir / "go").string() << "' ]; do sleep 0.01; done\n"
           << "printf '%s|%s' \"$#\" \"$1\" > '" << (dir / "seen.tmp").string() << "'\n"
           << "mv '" << (dir / "seen.tmp").string() << "' '" << (dir / "seen").string() << "'\n";
  }
  fs::permissions(opener, fs::perms::owner_all);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
  const std::string url = "https://example.org/a?b='1'&c=$(touch${IFS}" + (dir / "pwned").string() + ")";
  engine::LogCapture log;
  game::GameCore::TryOpenUrl(url);
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(log.entries().empty()) << log.entries()[0].message;
  EXPECT_FALSE(fs::exists(dir / "seen")) << "the opener is still waiting, and so is not waited for";
  std::ofstream(dir / "go").put('\n');
  ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return fs::exists(dir / "seen"); }));
  std::ifstream in(dir / "seen");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "1|" + url);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_TRUE(Within(std::chrono::seconds(20), [] { return Zombies() == 0; })) << "the ended opener is reaped";
  fs::remove_all(dir);
}

}  // namespace
