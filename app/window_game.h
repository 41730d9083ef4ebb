#pragma once
// The game in a window, played with the mouse, a touch screen or a game controller.
#include <string>

#include "app/command_line.h"

namespace app {

// Plays until the window closes. False (with why in `error`) when no window can be opened;
// the caller then falls back to the headless demo.
bool PlayInWindow(const CommandLine& line, int& exitStatus, std::string& error);

}  // namespace app
