#pragma once
// The level objects as an editor would author them, registered at their resource paths
// ("Prefabs/Level/..."): walls, doors, obstacle pieces, the finish wall and the two broken
// doors. Meshes are boxes with their origin at the left edge.
namespace game {

class LevelTemplates {
 public:
  static constexpr float Height = 3.0f;  // walls stand from -Height/2 to +Height/2 around the player
  static constexpr float Depth = 0.3f;
  static constexpr float BreakDuration = 0.9f;

  // Registers every level template; safe to call again (re-registers the same builders).
  static void Register();
};

}  // namespace game
