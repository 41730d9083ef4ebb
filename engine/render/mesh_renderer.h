#pragma once
// A box or a flat quad drawn with a shared material. The mesh sits at `offset` in the object's
// local space, so a box whose origin is its left edge has offset (size.x / 2, 0, 0). Disabling
// the renderer hides it while the object stays active.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

enum class MeshKind { Box, Quad };

class MeshRenderer : public Component {
 public:
  MeshRenderer();
  MeshRenderer(MeshKind kind, const Vector3& size, MaterialPtr material = nullptr);
  ~MeshRenderer() override;

  MeshKind mesh() const { return kind_; }
  void SetMesh(MeshKind kind) { kind_ = kind; }
  // Full extents in local units; a quad lies in the local XY plane and ignores size.z.
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size) { size_ = size; }
  const Vector3& offset() const { return offset_; }
  void SetOffset(const Vector3& offset) { offset_ = offset; }

  const MaterialPtr& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr material) { material_ = std::move(material); }

  // Drawn this frame: active, enabled and with a material.
  bool isVisible() const { return isActiveAndEnabled() && material_ != nullptr; }
  // The mesh centre in world space.
  Vector3 worldCenter() const;

 private:
  MeshKind kind_ = MeshKind::Box;
  Vector3 size_{1.0f, 1.0f, 1.0f};
  Vector3 offset_{0.0f, 0.0f, 0.0f};
  MaterialPtr material_;
};

}  // namespace engine
