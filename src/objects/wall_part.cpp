#include "src/objects/wall_part.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "src/core/main_constants.h"
#include "src/level/wall_part_data.h"
#include "src/objects/broken_wall_door.h"
#include "src/objects/broken_wall_door_second.h"
#include "src/objects/i_pooled_object.h"
#include "src/objects/object_creator.h"

namespace game {
namespace {

// A piece blows at most once per use; a few slots cover a finish piece reused many times.
constexpr size_t kChildSlots = 4;

}  // namespace

WallPart::WallPart() { _childPooledObjects.reserve(kChildSlots); }

void WallPart::Init(WallPartRef partData) { data = partData; }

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
  if (broken == nullptr) return;
  broken->Init(_renderer != nullptr ? _renderer->sharedMaterial() : nullptr);
  broken->Animate(speed / MainConstants::StartMaxLevelSpeed);
  _childPooledObjects.push_back(broken);
}

void WallPart::Destroy() {
  if (_renderer != nullptr) _renderer->gameObject().SetActive(true);
  if (data != nullptr) data->Destroy();
  data = nullptr;
  for (IPooledObject* child : _childPooledObjects) child->Destroy();
  _childPooledObjects.clear();
  ObjectCreator::DisableSceneObject(this);
}

}  // namespace game
