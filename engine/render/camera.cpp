/*
 * Converts points between world, camera, viewport and screen space, and picks the main camera. The
 * conversions are chained: world to screen passes through camera and viewport space, and screen to
 * world goes back the same way. Along the chain z stays the depth in front of the camera in world
 * units, so a screen point needs a useful z before it is turned into a world point.
 */
#include "engine/render/camera.h"

#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_list.h"

namespace engine {
namespace {
Handle<Camera> g_chosen;

// At 90 degrees this is tan(45°) = 1; multiplied by a depth it gives half the visible height
// there.
float HalfHeightAtUnitDistance(float fieldOfViewDegrees) {
  return std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
}
}  // namespace

Camera::Camera() { RenderList<Camera>::Add(this); }
Camera::~Camera() { RenderList<Camera>::Remove(this); }

// A chosen camera that is switched off is passed over but not forgotten, so it takes over again
// once enabled.
Camera* Camera::main() {
  if (Camera* chosen = g_chosen.Get(); chosen != nullptr && chosen->isActiveAndEnabled()) return chosen;
  for (Camera* camera : RenderList<Camera>::All()) {
    if (camera->taggedMain_ && camera->isActiveAndEnabled()) return camera;
  }
  return nullptr;
}

void Camera::SetMain(Camera* camera) { g_chosen = camera; }

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return {screen.x / static_cast<float>(Screen::width()), screen.y / static_cast<float>(Screen::height()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(Screen::width()), viewport.y * static_cast<float>(Screen::height()),
          viewport.z};
}

Vector3 Camera::WorldToCameraPoint(const Vector3& world) const {
  const Transform& t = transform();
  return glm::inverse(t.rotation()) * (world - t.position());
}

Vector3 Camera::CameraToWorldPoint(const Vector3& local) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

// With a 90 degree field and an aspect of 2, viewport (1, 0.5, 10) becomes (20, 0, 10) in camera
// space. A z of 0 gives the camera's own position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float halfHeight = HalfHeightAtUnitDistance(fieldOfView_) * viewport.z;
  const float halfWidth = halfHeight * aspect();
  Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
  return CameraToWorldPoint(local);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 local = WorldToCameraPoint(world);
  const float depth = local.z;
  // A point in the camera's plane has no projection; keep it finite at the centre.
  if (std::fabs(depth) < 1e-6f) return {0.5f, 0.5f, depth};
  // Behind the camera the depth and both half sizes are negative, so x and y come out mirrored;
  // the sign of the returned z tells the cases apart.
  const float halfHeight = HalfHeightAtUnitDistance(fieldOfView_) * depth;
  const float halfWidth = halfHeight * aspect();
  return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, depth};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine
