/*
 * Paints labels and images from ColorController, at start and again whenever OnWorldChanged is
 * raised. Init reads PlayerColor afresh each time, so the new colour must be stored before the
 * event goes out.
 */
#include "src/visuals/game_colored_element.h"

#include "engine/core/handle.h"
#include "src/core/ui_event_manager.h"
#include "src/visuals/color_controller.h"

namespace game {

void GameColoredElement::Start() {
  Init();
  // The hub never drops a subscriber; a destroyed element just stops answering.
  engine::Handle<GameColoredElement> self(this);
  // Captures the handle by value instead of this, which would dangle after destruction.
  UIEventManager::OnWorldChanged += [self]() {
    if (GameColoredElement* element = self.Get()) element->Init();
  };
}

void GameColoredElement::Init() {
  const engine::Color color = ColorController::PlayerColor;
  ColorController::ApplyColors(_playerColorImages, color);
  ColorController::ApplyColors(_playerColorLabels, color);
  ColorController::ApplyColors(_playerTintedColorImages, ColorController::ApplyColorTint(color, Tint));
}

}  // namespace game
