/*
 * Carries a wall piece from receiving its record to its release. Update calls Refresh, which runs
 * the virtual Init on the held record, so a subclass places itself again from whatever extent that
 * record has now. Blowing hides the mesh and adds a broken door to the child list; Destroy undoes
 * both before the piece itself is released.
 */
#include "src/objects/wall_part.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "src/core/main_constants.h"
#include "src/level/wall_part_data.h"
#include "src/objects/broken_wall_door.h"
#include "src/objects/broken_wall_door_second.h"
#include "src/pooling/i_pooled_object.h"
#include "src/pooling/object_creator.h"
#include "src/visuals/color_controller.h"

namespace game {
void WallPart::Init(const WallPartRef& partData) {
  // Refresh passes the piece its own record every frame: no count to touch then.
  if (data != partData) data = partData;
}

void WallPart::Refresh() { Init(data); }

void WallPart::Update() {
  if (data != nullptr) Refresh();
}

void WallPart::SpawnBrokenDoor(float speed, bool resetScale) {
  if (_renderer != nullptr) _renderer->gameObject().SetActive(false);
  BrokenWallDoor* broken = nullptr;
  if (engine::Random::Value() >= 0.5f) {
    broken = ObjectCreator::CreateFromTemplate<BrokenWallDoor>(cachedTransform(), nullptr, true, resetScale, true);
  } else {
    broken = ObjectCreator::CreateFromTemplate<BrokenWallDoorSecond>(cachedTransform(), nullptr, true, resetScale, true);
  }
  // The mesh is already hidden here, so without a broken door the piece just vanishes until
  // Destroy shows it again.
  if (broken == nullptr) return;
  broken->Init(_renderer != nullptr ? _renderer->sharedMaterial() : nullptr);
  // Playback is relative to StartMaxLevelSpeed: a blow at that speed passes 1, one at half of it
  // 0.5.
  broken->Animate(speed / MainConstants::StartMaxLevelSpeed);
  _childPooledObjects.push_back(broken);
}

void WallPart::PlaceDoorPiece(engine::ParticleSystem* blowEffect) {
  if (blowEffect != nullptr) blowEffect->main().startColor = engine::MinMaxGradient(ColorController::PlayerColor);
  if (data != nullptr) cachedTransform()->SetLocalPosition({data->position, 0.0f, 0.0f});
}

void WallPart::BlowDoorPiece(engine::ParticleSystem* blowEffect, float speed) {
  SpawnBrokenDoor(speed, true);
  if (blowEffect == nullptr) return;
  blowEffect->main().startSpeed = engine::MinMaxCurve(0.8f * speed, speed);
  blowEffect->Play();
}

void WallPart::PlaceStretched(const WallPartData& part) {
  _localPosition = {part.position, 0.0f, 0.0f};
  _localScale = {part.width, 1.0f, 1.0f};
  engine::Transform* t = cachedTransform();
  t->SetLocalScale(_localScale);
  t->SetLocalPosition(_localPosition);
}

void WallPart::Destroy() {
  // SpawnBrokenDoor may have hidden the mesh; a reused piece would otherwise start out invisible.
  if (_renderer != nullptr) _renderer->gameObject().SetActive(true);
  if (data != nullptr) ObjectCreator::DisableObject(std::move(data));
  // With no record held, Update leaves the piece alone.
  data = nullptr;
  for (IPooledObject* child : _childPooledObjects) child->Destroy();
  _childPooledObjects.clear();
  ObjectCreator::DisableSceneObject(this);
}

}  // namespace game
