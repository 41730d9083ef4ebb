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
  RemoveElements();
  const auto& worlds = worldModule.GetAllWorlds();
  for (size_t i = 0; i < worlds.size(); ++i) {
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
  UpdateAllElements();
}

void WorldShopWindow::OnCloseClicked() { WindowManager::ShowWindow<MainWindow>(nullptr, true); }

void WorldShopWindow::OnBackPressed() {
  Window::OnBackPressed();
  OnCloseClicked();
}

void WorldShopWindowView::Init() {
  const engine::Vector2 position = _content->anchoredPosition();
  _content->SetAnchoredPosition({position.x, 0.0f});
}

void WorldShopWindowView::InitColors() {
  const engine::Color color = ColorController::PlayerColor;
  ColorController::ApplyColors(_playerColorImages, color);
  ColorController::ApplyColors(_playerTintedColorImages, ColorController::ApplyColorTint(color, 0.75f));
}

WorldElement* WorldShopWindowView::CreateWorldElement(bool isLeft) {
  engine::Transform* parent = isLeft ? &_leftElementsContainer->transform() : &_rightElementsContainer->transform();
  return ObjectCreator::CreateFromTemplate<WorldElement>(parent, nullptr, true, true, true);
}

void WorldShopWindowView::LateUpdate() {
  const float height = std::max(_leftElementsContainer->sizeDelta.y, _rightElementsContainer->sizeDelta.y);
  _content->sizeDelta.y = height;
}

}  // namespace game
