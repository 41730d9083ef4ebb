/*
 * Adds a camera to the given root, tags it as main and poses the root from MainCameraPlacement.
 */
#include "src/content/main_camera.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace game {

engine::Camera* BuildMainCamera(engine::SceneObject& root) {
  auto* camera = root.AddComponent<engine::Camera>();
  camera->SetFieldOfView(MainCameraPlacement::FieldOfView);
  camera->SetTaggedMain(true);
  root.transform().SetPosition(MainCameraPlacement::Position);
  // A positive turn about +X tips the +Z view towards -Y, so +10 degrees looks down.
  root.transform().SetRotation(
      glm::angleAxis(glm::radians(MainCameraPlacement::PitchDegrees), engine::Vector3(1.0f, 0.0f, 0.0f)));
  return camera;
}

}  // namespace game
