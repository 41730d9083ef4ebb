#include "src/objects/wall_finish_door.h"

#include "engine/render/particle_system.h"
#include "src/level/wall_part_data.h"
#include "src/visuals/color_controller.h"

namespace game {

void WallFinishDoor::Init(WallPartRef part) {
  WallPart::Init(part);
  if (_blowEffect != nullptr) _blowEffect->main().startColor = engine::MinMaxGradient(ColorController::PlayerColor);
  if (part != nullptr) cachedTransform()->SetLocalPosition({part->position, 0.0f, 0.0f});
}

void WallFinishDoor::Blow(float speed) {
  SpawnBrokenDoor(speed, true);
  if (_blowEffect == nullptr) return;
  _blowEffect->main().startSpeed = engine::MinMaxCurve(0.8f * speed, speed);
  _blowEffect->Play();
}

}  // namespace game
