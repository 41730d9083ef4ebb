/*
 * Keeps one process-wide set of fog and ambient values, which the static accessors read and write
 * in place, and turns a camera distance into fog cover.
 */
#include "engine/render/render_settings.h"

namespace engine {
namespace {
struct Settings {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
  Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
};
Settings& Current() {
  static Settings settings;
  return settings;
}
}  // namespace

bool RenderSettings::fog() { return Current().fog; }
void RenderSettings::SetFog(bool enabled) { Current().fog = enabled; }
// The reference is to the live setting, so a later SetFogColor or Reset changes what a holder
// sees.
const Color& RenderSettings::fogColor() { return Current().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { Current().fogColor = color; }
float RenderSettings::fogStartDistance() { return Current().fogStart; }
void RenderSettings::SetFogStartDistance(float distance) { Current().fogStart = distance; }
float RenderSettings::fogEndDistance() { return Current().fogEnd; }
void RenderSettings::SetFogEndDistance(float distance) { Current().fogEnd = distance; }
const Color& RenderSettings::ambientLight() { return Current().ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { Current().ambient = color; }

float RenderSettings::FogFactor(float distance) {
  const Settings& s = Current();
  if (!s.fog) return 0.0f;
  // An empty or reversed range has no ramp to divide by, so fog becomes a hard step at fogEnd.
  if (s.fogEnd <= s.fogStart) return distance >= s.fogEnd ? 1.0f : 0.0f;
  // With the default range 0 to 300, a distance of 75 gives 75 / 300 = 0.25.
  return math::Clamp01((distance - s.fogStart) / (s.fogEnd - s.fogStart));
}

void RenderSettings::Reset() { Current() = Settings{}; }

}  // namespace engine
