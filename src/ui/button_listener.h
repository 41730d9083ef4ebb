#pragma once
// The game's button: takes the event system's pointer notices (primary pointer only), keeps its
// pressed and hovered state, drives its visual reactions and raises plain callbacks. Windows do
// not subscribe here directly; they register through ButtonEventListener.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"
#include "src/core/component_ext.h"
#include "src/ui/change_element_item.h"
#include "src/ui/change_state_event.h"

namespace game {

class ButtonListener : public ComponentExt,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerClickHandler,
                       public engine::IPointerEnterHandler {
 public:
  std::vector<engine::Handle<ChangeElementItem>> _elementItems;

  engine::Event<> onClick;
  engine::Event<> onDown;
  engine::Event<> onUp;
  engine::Event<> onExit;
  engine::Event<> onEnter;

  bool chosenState = false;
  bool lockedState = false;

  void SetChosen(bool chosen);
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool interactable() const { return _interactable; }
  // `disable` given: interactable becomes its negation.
  void SetLocked(bool locked);
  void SetLocked(bool locked, bool disable);
  bool IsHighlighted() const;
  bool IsPressed() const;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;

 private:
  void Broadcast(ChangeStateEvent event, bool state);

  bool _interactable = true;
  bool _isPointerDown = false;
  bool _isPointerInside = false;
};

}  // namespace game
