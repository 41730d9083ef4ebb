/*
 * Shows one world on a tile and reports taps on it to whoever filled it. Start wires the button,
 * Init swaps in the world and the handler on each reuse, and UpdateVisual redraws from the shared
 * WorldData. Nothing here watches that data, so whoever changes it must call UpdateVisual again.
 */
#include "src/ui/world_element.h"

#include "engine/core/scene_object.h"
#include "src/core/delegates_extensions.h"
#include "src/pooling/object_creator.h"
#include "src/ui/button_event_listener.h"
#include "src/ui/localized_value.h"

namespace game {

void WorldElement::Start() {
  // Once per tile: a tile back from the pool keeps its registration.
  ButtonEventListener::SetFunctionToButton(_btn, [this] { OnElementClick(); }, EButtonAction::Click);
}

// Both worldData and its staticData must be non-null, as they are read without a check.
void WorldElement::Init(std::shared_ptr<WorldData> worldData, std::function<void(std::shared_ptr<WorldData>)> onClick) {
  data = std::move(worldData);
  _onClick = std::move(onClick);
  _backgroundImg->SetSprite(data->staticData->sprite);
  _backgroundImg->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  UpdateVisual();
}

void WorldElement::UpdateVisual() {
  const bool available = data->isAvailable;
  if (available) {
    _backgroundImg->SetColor(data->isSelected ? _selectedColor : _normalColor);
  } else {
    // Set only for a locked world, because the label is hidden otherwise.
    _unlockLabel->SetText(LocalizeWithValue("#world_lock", data->staticData->unlockLeague));
    _backgroundImg->SetColor(_lockedColor);
  }
  _unlockLabel->gameObject().SetActive(!available);
  _btn->SetLocked(!available);
}

void WorldElement::OnElementClick() {
  if (!_btn->lockedState && _onClick) _onClick(data);
}

void WorldElement::Destroy() { ObjectCreator::DisableSceneObject(this); }

}  // namespace game
