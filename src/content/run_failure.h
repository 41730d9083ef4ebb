#pragma once
// Why this run could not do what it is for, in one line, or nothing: the game data could not be
// loaded (the loading screen stays up with the reason), or the player's progress could not be
// saved. Ask after engine::FinishFileWrites, so that every save has landed or failed, and
// before the scenes are torn down.
#include <string>

namespace game {

std::string RunFailure();

}  // namespace game
