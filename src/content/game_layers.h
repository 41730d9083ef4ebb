#pragma once
// The game's entries in the engine's layer table, as the project settings name them.

namespace game {

class GameLayers {
 public:
  static constexpr int Ui = 5;
  static constexpr int Ground = 8;

  // Names the layers; every scene build calls it, so it is cheap to repeat.
  static void Define();
};

}  // namespace game
