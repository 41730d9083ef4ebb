#pragma once
// The scene's cameras and a few questions about what the main camera sees.
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "src/core/singleton.h"

namespace engine {
class Camera;
}

namespace game {

class GameScreen : public Singleton<GameScreen> {
 public:
  engine::Handle<engine::Camera> _mainCamera;
  engine::Handle<engine::Camera> _uiCamera;  // read by nobody; kept for the scene layout

  // Null while no camera is wired or once it is gone.
  static engine::Camera* MainCamera();
  // World corners of the plane Z = 0 as the main camera sees it. Worked out on first use and
  // kept for the life of the process, so a later camera move does not change them.
  static engine::Vector3 TopLeftPosition();
  static engine::Vector3 BottomRightPosition();
  static float ScreenWidth();
  static float ScreenHeight();
  // The point's place on that plane, as fractions from the left and from the bottom edge.
  static engine::Vector2 GetRelativePositionToCamera(const engine::Vector3& position);

  // Tests that build several scenes in one process start from fresh corners.
  static void ForgetCorners();

 private:
  static std::optional<engine::Vector3> CornerAt(float viewportX, float viewportY);
  static inline std::optional<engine::Vector3> _topLeftPosition;
  static inline std::optional<engine::Vector3> _bottomRightPosition;
};

}  // namespace game
