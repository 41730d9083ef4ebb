#pragma once
// Placement of a scene object and its place in the hierarchy. Every SceneObject has exactly
// one Transform; children are ordered and owned by their parent.
#include <cstddef>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  SceneObject& gameObject() const { return *owner_; }

  Transform* parent() const;
  // Re-parents under `parent` (nullptr: a root of the object's scene). With worldPositionStays
  // the world placement is kept, otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const;
  Transform* GetChild(size_t index) const;
  void SetAsLastSibling();
  size_t GetSiblingIndex() const;

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 lossyScale() const;

  Matrix4 localToWorldMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 forward() const;

 private:
  friend class SceneObject;
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  SceneObject* owner_;
  Vector3 localPosition_{0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
