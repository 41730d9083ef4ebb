#pragma once
// The demo bot playing headless: about a minute of levels, cycling the colour worlds, with
// screenshots along the way and a one-line summary.
#include "app/command_line.h"

namespace app {

// Returns the process's exit status.
int PlayHeadlessDemo(const CommandLine& line);

}  // namespace app
