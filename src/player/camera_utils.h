#pragma once
// Layer masks of the interface and the ground, for camera culling and pointer hit tests.

namespace game {

class CameraUtils {
 public:
  static constexpr const char* UI_LAYER = "UI";
  static constexpr const char* GROUND_LAYER = "Ground";

  // The bit of the one layer of that name; 0, with an error, when the layer table lacks it.
  static int UiMask();
  static int GroundMask();
};

}  // namespace game
