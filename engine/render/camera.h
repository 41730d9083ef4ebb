#pragma once
// A perspective camera looking along its transform's forward (+Z), X to the right, Y up.
// Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right; their z is the
// distance in front of the camera along its forward. Screen points are pixels of engine::Screen,
// origin bottom-left like engine::Input.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // The camera the game means by "the camera": an explicitly chosen one while it is alive and
  // active, otherwise the first active camera tagged main, otherwise nullptr.
  static Camera* main();
  static void SetMain(Camera* camera);
  bool taggedMain() const { return taggedMain_; }
  void SetTaggedMain(bool tagged) { taggedMain_ = tagged; }

  // Vertical field of view in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }
  // Width over height of the screen.
  float aspect() const;
  const Color& backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }

  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

  // World to camera space (camera at the origin looking along +Z), ignoring the transform's scale.
  Vector3 WorldToCameraPoint(const Vector3& world) const;
  Vector3 CameraToWorldPoint(const Vector3& local) const;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Color background_ = Color::Black();
  bool taggedMain_ = false;
};

}  // namespace engine
