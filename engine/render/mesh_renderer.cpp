/*
 * Both constructors put the renderer in the RenderList and the destructor takes it out, so a
 * disabled one stays listed and isVisible() tells whether to draw it.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/render_list.h"

namespace engine {

MeshRenderer::MeshRenderer() { RenderList<MeshRenderer>::Add(this); }
MeshRenderer::MeshRenderer(MeshKind kind, const Vector3& size, MaterialPtr material)
    : kind_(kind), size_(size), material_(std::move(material)) {
  RenderList<MeshRenderer>::Add(this);
}
MeshRenderer::~MeshRenderer() { RenderList<MeshRenderer>::Remove(this); }

Vector3 MeshRenderer::worldCenter() const { return transform().TransformPoint(offset_); }

}  // namespace engine
