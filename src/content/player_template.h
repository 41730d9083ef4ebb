#pragma once
// The player object as an editor would lay it out: the glowing body, the burst shown when it
// is destroyed, the trail line, the particle halo and the two outline rings.
namespace engine {
class SceneObject;
}

namespace game {

class PlayerController;

// Builds the player under `root` (which becomes the player object) and wires its components.
// Children: "Body", "Blow", "Trail", "Halo", "Halo/Outline", "Halo/OutlineInner".
PlayerController* BuildPlayer(engine::SceneObject& root);

}  // namespace game
