#include "src/content/world_look.h"

#include <cmath>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "src/content/level_materials.h"
#include "src/content/main_camera.h"
#include "src/progress/world_static_data.h"
#include "src/core/ui_event_manager.h"
#include "src/visuals/color_controller.h"

namespace game {
namespace {

engine::MaterialPtr MakeGradient(const char* name) {
  auto material = std::make_shared<engine::Material>(name, "Gradient");
  material->SetColor("_ColorTop", engine::Color::Black());
  material->SetColor("_ColorBottom", engine::Color::Black());
  return material;
}

// Far enough that the backdrop's middle lies behind every wall, spark and streak, so the
// back-to-front drawing puts it first; near enough for the camera's far plane.
constexpr float kBackdropFar = 1200.0f;
constexpr float kBackdropWidth = 1400.0f;
constexpr float kCeilingHeight = 12.0f;
constexpr float kFloorDepth = 10.0f;

// A level plane from `nearZ` to the far edge, `y` above the camera; `upward` turns its near
// edge to the quad's top, so that "_ColorTop" is always the colour at the top of the screen.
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

const engine::MaterialPtr& WorldLook::BackgroundUpper() {
  static const engine::MaterialPtr material = MakeGradient("BackgroundUpper");
  return material;
}

const engine::MaterialPtr& WorldLook::BackgroundLower() {
  static const engine::MaterialPtr material = MakeGradient("BackgroundLower");
  return material;
}

void WorldLook::BuildBackdrop(engine::SceneObject& parent) {
  // Each plane starts a little outside the view, so the screen's edge shows its own colour.
  const float pitch = MainCameraPlacement::PitchDegrees;
  const float halfView = MainCameraPlacement::FieldOfView * 0.5f;
  const float up = glm::radians(halfView - pitch + 5.0f), down = glm::radians(halfView + pitch + 5.0f);
  Plane(parent, "Ceiling", kCeilingHeight, kCeilingHeight / std::tan(up), true, BackgroundUpper());
  Plane(parent, "Floor", -kFloorDepth, kFloorDepth / std::tan(down), false, BackgroundLower());
}

void ApplyWorldLook(const WorldStaticData& world, std::span<engine::ParticleSystem* const> sideParticles) {
  WorldLook::BackgroundUpper()->SetColor("_ColorTop", world.backgroundTopColor);
  WorldLook::BackgroundUpper()->SetColor("_ColorBottom", world.backgroundMidColor);
  WorldLook::BackgroundLower()->SetColor("_ColorTop", world.backgroundMidColor);
  WorldLook::BackgroundLower()->SetColor("_ColorBottom", world.backgroundBottomColor);
  // Between the two planes, at the horizon, the camera's clear colour shows.
  if (engine::Camera* camera = engine::Camera::main()) camera->SetBackgroundColor(world.backgroundMidColor);

  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogColor(world.backgroundMidColor);
  engine::RenderSettings::SetFogStartDistance(WorldLook::FogStartDistance);
  engine::RenderSettings::SetFogEndDistance(WorldLook::FogEndDistance);

  LevelMaterials::Door()->SetColor(world.allowColor.WithAlpha(world.allowColor.a * LevelMaterials::DoorAlpha));
  LevelMaterials::Obstacle()->SetColor(world.wrongColor);

  for (engine::ParticleSystem* particles : sideParticles) {
    if (particles == nullptr) continue;
    particles->Stop();
    particles->main().startColor = engine::MinMaxGradient(world.sideParticlesColor);
    particles->Play();
  }

  ColorController::PlayerColor = world.allowColor;
  ColorController::WrongColor = world.wrongColor;
  UIEventManager::OnWorldChanged.Invoke();
}

}  // namespace game
