#include "src/content/level_materials.h"

namespace game {
namespace {

engine::MaterialPtr Make(const char* name, const engine::Color& color, engine::Material::BlendMode blend) {
  auto material = std::make_shared<engine::Material>(name, "Unlit");
  material->SetColor(color);
  material->SetBlendMode(blend);
  return material;
}

}  // namespace

// Colours until a world recolours them.
const engine::MaterialPtr& LevelMaterials::Door() {
  static const engine::MaterialPtr material = Make("WallDoor", engine::Color::FromRgb(0x38E8FF).WithAlpha(DoorAlpha),
                                                    engine::Material::BlendMode::Additive);
  return material;
}

const engine::MaterialPtr& LevelMaterials::Obstacle() {
  static const engine::MaterialPtr material = Make("WallObstacle", engine::Color::FromRgb(0xFF3B7A), engine::Material::BlendMode::Opaque);
  return material;
}

const engine::MaterialPtr& LevelMaterials::Background() {
  // The lambda runs once, while the static is initialised, and gives all three stops a colour, so
  // none is unset before a world paints them.
  static const engine::MaterialPtr material = [] {
    auto gradient = std::make_shared<engine::Material>("Background", "Gradient");
    for (const char* stop : {"_ColorTop", "_ColorMid", "_ColorBot"}) gradient->SetColor(stop, engine::Color::Black());
    return gradient;
  }();
  return material;
}

}  // namespace game
