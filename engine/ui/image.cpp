/*
 * Clamps the fill amount to 0..1: 1.5 is stored as 1.
 */
#include "engine/ui/image.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

}  // namespace engine
