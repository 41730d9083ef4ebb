#include "src/player/game_screen.h"

#include "engine/render/camera.h"

namespace game {

engine::Camera* GameScreen::MainCamera() {
  GameScreen* screen = Instance();
  return screen != nullptr ? screen->_mainCamera.Get() : nullptr;
}

std::optional<engine::Vector3> GameScreen::CornerAt(float viewportX, float viewportY) {
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) return std::nullopt;
  // Depth so that the point lies on Z = 0 for a camera on the negative Z axis.
  const float depth = -camera->transform().position().z;
  return camera->ViewportToWorldPoint({viewportX, viewportY, depth});
}

// Without a camera the corner reads as the origin and is not kept, so the first answer from a
// real camera is the one remembered.
engine::Vector3 GameScreen::TopLeftPosition() {
  if (!_topLeftPosition) _topLeftPosition = CornerAt(0.0f, 1.0f);
  return _topLeftPosition.value_or(engine::Vector3(0.0f, 0.0f, 0.0f));
}

engine::Vector3 GameScreen::BottomRightPosition() {
  if (!_bottomRightPosition) _bottomRightPosition = CornerAt(1.0f, 0.0f);
  return _bottomRightPosition.value_or(engine::Vector3(0.0f, 0.0f, 0.0f));
}

float GameScreen::ScreenWidth() { return BottomRightPosition().x - TopLeftPosition().x; }
float GameScreen::ScreenHeight() { return TopLeftPosition().y - BottomRightPosition().y; }

engine::Vector2 GameScreen::GetRelativePositionToCamera(const engine::Vector3& position) {
  const engine::Vector3 topLeft = TopLeftPosition();
  const engine::Vector3 bottomRight = BottomRightPosition();
  return {engine::math::Clamp01((position.x - topLeft.x) / (bottomRight.x - topLeft.x)),
          engine::math::Clamp01((position.y - bottomRight.y) / (topLeft.y - bottomRight.y))};
}

void GameScreen::ForgetCorners() {
  _topLeftPosition.reset();
  _bottomRightPosition.reset();
}

}  // namespace game
