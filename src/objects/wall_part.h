#pragma once
// Base of every visible wall piece: the record of its extent, its mesh and the break effects it
// spawned. Pieces re-apply their record every frame, so a moving door drags them along.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/storage_allocator.h"
#include "src/core/component_ext.h"
#include "src/objects/wall_part_ref.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class IPooledObject;

class WallPart : public ComponentExt {
 public:
  // Set in the template: the visible mesh, on its own child object.
  engine::MeshRenderer* _renderer = nullptr;

  virtual void Init(const WallPartRef& data);
  void Refresh();
  // Shows the mesh again, gives back the record and every spawned effect, then itself.
  virtual void Destroy();

  const WallPartRef& GetPartData() const { return data; }
  size_t childPooledObjectCount() const { return _childPooledObjects.size(); }

  void Update() override;

 protected:
  WallPart() = default;
  // Hides the mesh and puts a broken door in its place, playing at `speed`. `resetScale` false
  // keeps the broken door's current scale, so it is stretched by the piece's own scale.
  void SpawnBrokenDoor(float speed, bool resetScale);
  // Door pieces (a wall's door, the finish wall's breakable piece) are WallWidth wide and never
  // scaled: the burst takes the player's colour, the piece its record's left edge.
  void PlaceDoorPiece(engine::ParticleSystem* blowEffect);
  // Shatters a door piece and plays its burst with start speeds between 0.8 × `speed` and `speed`.
  void BlowDoorPiece(engine::ParticleSystem* blowEffect, float speed);
  // Obstacle and finish pieces: a one-unit mesh stretched to the record's width.
  void PlaceStretched(const WallPartData& part);

  WallPartRef data{};
  engine::Vector3 _localScale{1.0f, 1.0f, 1.0f};
  engine::Vector3 _localPosition{0.0f, 0.0f, 0.0f};
  // Grows on a piece's first blow only; in the engine's storage, so a fresh copy's list takes
  // the memory of a destroyed one's.
  engine::StorageVector<IPooledObject*> _childPooledObjects;
};

}  // namespace game
