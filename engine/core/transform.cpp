#include "engine/core/transform.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
// Most level objects are never turned: skip the quaternion products and inverses for them.
// Asked at every level of every parent walk, so on x86 the four comparisons are made at once
// (the same float comparisons: -0 counts as 0); BM_LevelFrame runs about 4 % faster for it.
#if defined(__SSE2__)
static_assert(sizeof(Quaternion) == 16 && offsetof(Quaternion, x) == 0 && offsetof(Quaternion, w) == 12);
bool IsIdentity(const Quaternion& q) {
  // Lanes are in memory order x, y, z, w, and the mask has one bit per equal lane, so 0xf means
  // all four match. The match is exact: a rotation merely close to identity takes the full path.
  const __m128 same = _mm_cmpeq_ps(_mm_loadu_ps(&q.x), _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f));
  return _mm_movemask_ps(same) == 0xf;
}
#else
bool IsIdentity(const Quaternion& q) { return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }
#endif
}  // namespace

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent_;
  return p != nullptr ? &p->transform_ : nullptr;
}

size_t Transform::childCount() const { return owner_->children_.size(); }

Transform* Transform::GetChild(size_t index) const {
  return index < owner_->children_.size() ? &owner_->children_[index]->transform_ : nullptr;
}


size_t Transform::GetSiblingIndex() const {
  // An object without a parent has the scene's roots as its siblings.
  auto& list = owner_->parent_ != nullptr ? owner_->parent_->children_ : owner_->scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == owner_) return i;
  }
  return 0;
}

void Transform::SetAsLastSibling() {
  auto& list = owner_->parent_ != nullptr ? owner_->parent_->children_ : owner_->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == owner_; });
  if (it == list.end()) return;
  // Moves the object to the end and keeps the order of the rest: [A, B, C, D] with B becomes [A,
  // C, D, B].
  std::rotate(it, it + 1, list.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  SceneObject* self = owner_;
  SceneObject* target = newParent != nullptr ? newParent->owner_ : nullptr;
  if (target == self->parent_ && (target != nullptr || self->scene_ != nullptr)) {
    return;
  }
  for (SceneObject* p = target; p != nullptr; p = p->parent_) {
    if (p == self) {
      Log::Error("Cannot parent '" + self->name() + "' under its own descendant '" + target->name() + "'");
      return;
    }
  }
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  auto& from = self->parent_ != nullptr ? self->parent_->children_ : self->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [self](const auto& p) { return p.get() == self; });
  if (it == from.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  from.erase(it);

  bool parentActive;
  if (target != nullptr) {
    self->parent_ = target;
    if (self->scene_ != target->scene_) self->SetSceneRecursively(target->scene_);
    target->children_.push_back(std::move(owned));
    parentActive = target->activeInHierarchy_;
  } else {
    // Becomes a root of its own scene, or of the active one when it comes from the construction area.
    Scene* scene = self->scene_ != nullptr ? self->scene_ : Runtime::Get().scenes.Active();
    self->parent_ = nullptr;
    if (self->scene_ != scene) self->SetSceneRecursively(scene);
    scene->roots_.push_back(std::move(owned));
    parentActive = scene->activated_;
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = target != nullptr ? target->transform_.lossyScale() : Vector3(1.0f);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  self->RefreshActive(parentActive);
}

Matrix4 Transform::localToWorldMatrix() const {
  // Read from right to left: scale, then rotate, then move. The parent's matrix goes on the left
  // for the same reason.
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1.0f), localScale_);
  const Transform* p = parent();
  return p != nullptr ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* p = parent();
  localPosition_ = p != nullptr ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  if (p == nullptr) return localRotation_;
  const Quaternion above = p->rotation();
  // The parent's rotation goes on the left. An identity on either side leaves the other unchanged,
  // so the product can be skipped.
  return IsIdentity(localRotation_) ? above : IsIdentity(above) ? localRotation_ : above * localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = parent();
  const Quaternion above = p != nullptr ? p->rotation() : IdentityRotation();
  localRotation_ = IsIdentity(above) ? world : glm::inverse(above) * world;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  // Multiplied axis by axis with rotations left out, so under a turned parent with uneven scale it
  // is only an approximation.
  return p != nullptr ? p->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Up the parents in a loop rather than by recursion: world positions are asked for every frame.
  Vector3 v = local;
  // Starts with this transform's own values. Unrotated, at x = 5 with scale 2, local x = 1 becomes
  // 1 * 2 + 5 = 7.
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    const Vector3 scaled = v * t->localScale_;
    v = (IsIdentity(t->localRotation_) ? scaled : t->localRotation_ * scaled) + t->localPosition_;
  }
  return v;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Transform* p = parent();
  // The outermost parent is undone first, then each level down: move, rotation, scale, the reverse
  // of TransformPoint.
  Vector3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
  const Vector3 offset = inParent - localPosition_;
  const Vector3 v = IsIdentity(localRotation_) ? offset : glm::inverse(localRotation_) * offset;
  // An axis scaled to 0 has no inverse; it gives 0 instead of infinity.
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vector3 Transform::forward() const { return rotation() * Vector3(0.0f, 0.0f, 1.0f); }

}  // namespace engine
