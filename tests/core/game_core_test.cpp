/*
 * Checks which links the game agrees to open, that a refused one is logged as an error, and that
 * quitting only sets a request in the engine, which is why the test can call it and carry on.
 */
#include "src/core/game_core.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace {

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

}  // namespace
