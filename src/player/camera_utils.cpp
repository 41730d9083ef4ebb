#include "src/player/camera_utils.h"

#include <string>

#include "engine/core/layers.h"
#include "engine/core/log.h"

namespace game {
namespace {

int MaskOf(const char* name) {
  const int layer = engine::Layers::NameToLayer(name);
  if (layer < 0) {
    engine::Log::Error(std::string("CameraUtils: there is no layer named ") + name);
    return 0;
  }
  // Layer 31 is the sign bit of an int mask.
  return static_cast<int>(1u << static_cast<unsigned>(layer));
}

}  // namespace

int CameraUtils::UiMask() { return MaskOf(UI_LAYER); }
int CameraUtils::GroundMask() { return MaskOf(GROUND_LAYER); }

}  // namespace game
