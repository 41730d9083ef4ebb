#pragma once
// Quitting and opening links; nothing in the game calls either yet.
#include <string>

namespace game {

class GameCore {
 public:
  static void QuitGame();
  // Opens an http or https link in the desktop's browser. Anything else is refused with an
  // error in the log; the link is handed to the opener as one argument, never to a shell.
  static void TryOpenUrl(const std::string& url);
  // Whether TryOpenUrl would hand `url` on.
  static bool IsOpenableUrl(const std::string& url);
};

}  // namespace game
