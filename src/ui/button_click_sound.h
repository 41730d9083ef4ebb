#pragma once
// The click of a button as it is pressed: placed beside a ButtonListener, silent while the button
// or all buttons are blocked, so a tap that does nothing makes no sound either.
#include "engine/ui/pointer_events.h"
#include "src/core/component_ext.h"

namespace game {

class ButtonClickSound : public ComponentExt, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace game
