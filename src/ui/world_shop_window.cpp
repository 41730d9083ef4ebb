/*
 * Connects the world module to the tiles in the view. Each activation marks the worlds as seen,
 * rebuilds the tiles, scrolls to the top and recolours; a tap goes from the tile to
 * OnElementClicked, then to the module, and back to the tiles as a redraw.
 */
#include "src/ui/world_shop_window.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "src/pooling/object_creator.h"
#include "src/ui/button_event_listener.h"
#include "src/ui/main_window.h"
#include "src/visuals/color_controller.h"

namespace game {

WorldShopWindow::WorldShopWindow(IWorldModule& worldModule) : _worldModule(&worldModule) {
  WorldShopWindowView* view = _window();
  if (view == nullptr) return;
  ButtonEventListener::SetFunctionToButton(view->closeBtn, [this] { OnCloseClicked(); }, EButtonAction::Click);
  ButtonEventListener::SetFunctionToButton(view->fadeBtn, [this] { OnCloseClicked(); }, EButtonAction::Click);
}

void WorldShopWindow::OnActive() {
  _worldModule->SetWorldsSeen();
  Init(*_worldModule);
  _window()->Init();
  _window()->InitColors();
}

void WorldShopWindow::Init(IWorldModule& worldModule) {
  _worldModule = &worldModule;
  // Without this, a second opening would add a second set of tiles to the first.
  RemoveElements();
  const auto& worlds = worldModule.GetAllWorlds();
  for (size_t i = 0; i < worlds.size(); ++i) {
    // Even indexes go left and odd ones right: of five worlds, 0, 2 and 4 are on the left.
    WorldElement* element = _window()->CreateWorldElement(i % 2 == 0);
    if (element == nullptr) continue;
    element->Init(worlds[i], [this](const std::shared_ptr<WorldData>& data) { OnElementClicked(data); });
    _elements.push_back(element);
  }
}

void WorldShopWindow::RemoveElements() {
  for (WorldElement* element : _elements) element->Destroy();
  _elements.clear();
}

void WorldShopWindow::UpdateAllElements() {
  for (WorldElement* element : _elements) element->UpdateVisual();
  _window()->InitColors();
}

void WorldShopWindow::OnElementClicked(const std::shared_ptr<WorldData>& data) {
  if (data == nullptr || !data->isAvailable || data->isSelected) return;
  _worldModule->ApplyWorld(data);
  // Redraws every tile, since both the newly selected and the previously selected one change their
  // look.
  UpdateAllElements();
}

// Asking for the main window with hideOther set is what closes this one.
void WorldShopWindow::OnCloseClicked() { WindowManager::ShowWindow<MainWindow>(nullptr, true); }

void WorldShopWindow::OnBackPressed() {
  Window::OnBackPressed();
  OnCloseClicked();
}

}  // namespace game
