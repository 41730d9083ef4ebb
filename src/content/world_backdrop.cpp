#include "src/content/world_backdrop.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "src/content/level_materials.h"
#include "src/content/main_camera.h"
#include "src/visuals/world_visual_controller.h"

namespace game {
namespace {

// Far enough that the backdrop's middle lies behind every wall, spark and streak, so the
// back-to-front drawing puts it first; near enough for the camera's far plane.
constexpr float kBackdropFar = 1200.0f;
constexpr float kBackdropWidth = 1400.0f;
constexpr float kCeilingHeight = 12.0f;
constexpr float kFloorDepth = 10.0f;
// The worlds of the static data name these paths.
constexpr int kBackgroundCount = 6;

engine::MaterialPtr MakeGradient(const char* name) {
  auto material = std::make_shared<engine::Material>(name, "Gradient");
  material->SetColor("_ColorTop", engine::Color::Black());
  material->SetColor("_ColorBottom", engine::Color::Black());
  return material;
}

// A level plane from `nearZ` to the far edge, `y` above the camera; `nearEdgeIsTop` turns its
// near edge to the quad's top, so that "_ColorTop" is always the colour at the top of the screen.
void Plane(engine::SceneObject& parent, const char* name, float y, float nearZ, bool nearEdgeIsTop,
           const engine::MaterialPtr& material) {
  engine::SceneObject* plane = engine::SceneObject::Create(name, &parent.transform());
  const engine::Vector3 camera = MainCameraPlacement::Position;
  const float length = kBackdropFar - nearZ;
  plane->transform().SetPosition({camera.x, camera.y + y, camera.z + nearZ + length * 0.5f});
  plane->transform().SetRotation(
      glm::angleAxis(glm::radians(nearEdgeIsTop ? -90.0f : 90.0f), engine::Vector3(1.0f, 0.0f, 0.0f)));
  plane->AddComponent<engine::MeshRenderer>(engine::MeshKind::Quad, engine::Vector3(kBackdropWidth, length, 1.0f),
                                            material);
}

}  // namespace

void WorldBackdrop::Register() {
  for (int i = 0; i < kBackgroundCount; ++i) {
    engine::Resources::Register("Prefabs/Backgrounds/World" + std::to_string(i),
                                [](engine::SceneObject& root) { Build(root, LevelMaterials::Background()); });
  }
}

void WorldBackdrop::Build(engine::SceneObject& root, engine::MaterialPtr background) {
  auto upper = MakeGradient("BackgroundUpper");
  auto lower = MakeGradient("BackgroundLower");
  // Each plane starts a little outside the view, so the screen's edge shows its own colour.
  const float pitch = MainCameraPlacement::PitchDegrees;
  const float halfView = MainCameraPlacement::FieldOfView * 0.5f;
  const float up = glm::radians(halfView - pitch + 5.0f), down = glm::radians(halfView + pitch + 5.0f);
  Plane(root, "Ceiling", kCeilingHeight, kCeilingHeight / std::tan(up), true, upper);
  Plane(root, "Floor", -kFloorDepth, kFloorDepth / std::tan(down), false, lower);
  auto* backdrop = root.AddComponent<WorldBackdrop>();
  backdrop->_backgroundMaterial = std::move(background);
  backdrop->_upperMaterial = std::move(upper);
  backdrop->_lowerMaterial = std::move(lower);
  backdrop->Refresh();
}

void WorldBackdrop::LateUpdate() {
  if (_backgroundMaterial != nullptr && _backgroundMaterial->version() != _seenVersion) Refresh();
}

void WorldBackdrop::Refresh() {
  if (_backgroundMaterial == nullptr || _upperMaterial == nullptr || _lowerMaterial == nullptr) return;
  _seenVersion = _backgroundMaterial->version();
  const engine::Color top = _backgroundMaterial->GetColor(WorldVisualController::TopColor());
  const engine::Color mid = _backgroundMaterial->GetColor(WorldVisualController::MidColor());
  const engine::Color bottom = _backgroundMaterial->GetColor(WorldVisualController::BotColor());
  _upperMaterial->SetColor("_ColorTop", top);
  _upperMaterial->SetColor("_ColorBottom", mid);
  _lowerMaterial->SetColor("_ColorTop", mid);
  _lowerMaterial->SetColor("_ColorBottom", bottom);
  if (engine::Camera* camera = engine::Camera::main()) camera->SetBackgroundColor(mid);
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogStartDistance(FogStartDistance);
  engine::RenderSettings::SetFogEndDistance(FogEndDistance);
}

}  // namespace game
