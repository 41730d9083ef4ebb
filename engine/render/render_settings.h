#pragma once
// Scene-wide look: linear fog by camera distance and the ambient colour.
#include "engine/core/math.h"

namespace engine {

class RenderSettings {
 public:
  static bool fog();
  static void SetFog(bool enabled);
  static const Color& fogColor();
  static void SetFogColor(const Color& color);
  // Fog starts at fogStartDistance and is full at fogEndDistance from the camera.
  static float fogStartDistance();
  static void SetFogStartDistance(float distance);
  static float fogEndDistance();
  static void SetFogEndDistance(float distance);
  static const Color& ambientLight();
  static void SetAmbientLight(const Color& color);

  // How much fog covers a point `distance` in front of the camera: 0 none, 1 full.
  static float FogFactor(float distance);

  // Back to defaults (no fog, grey fog colour, 0..300, grey ambient).
  static void Reset();
};

}  // namespace engine
