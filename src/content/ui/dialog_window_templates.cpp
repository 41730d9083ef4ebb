#include "src/content/ui/dialog_window_templates.h"

#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "src/content/ui/window_parts.h"
#include "src/ui/confirmation_window_view.h"
#include "src/ui/info_window_view.h"
#include "src/ui/notification_window_view.h"
#include "src/ui/settings_window_view.h"

namespace game {
namespace {

using engine::FontStyle;
using engine::TextAlignment;
using engine::Transform;
using namespace ui_layout;

void BuildInfoWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<InfoWindowView>();
  Transform& t = root.transform();
  view->fadeButton = Fade(t, 0.86f);
  view->_playerColorLabels.push_back(
      MakeLocalizedLabel(t, "Title", At(0.5f, 0.78f, 960, 150), "#info_title", 96, kText, FontStyle::Bold));
  MakeLocalizedLabel(t, "Text", At(0.5f, 0.5f, 900, 760), "#info_text", 54);
}

void BuildSettingsWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<SettingsWindowView>();
  Transform& t = root.transform();
  view->fadeButton = Fade(t, 0.6f);
  std::vector<engine::Image*> rims;
  Transform& pt = Panel(t, At(0.5f, 0.5f, 900, 1100), rims)->transform();
  PanelTitle(pt, "#settings_title");
  view->volumeButton = RimButton(pt, "Sound", At(0.5f, 0.7f, 700, 160), rims);
  Caption(view->volumeButton->transform(), "#settings_sound", 60);
  view->vibrationButton = RimButton(pt, "Vibration", At(0.5f, 0.52f, 700, 160), rims);
  Caption(view->vibrationButton->transform(), "#settings_vibration", 60);
  MakeLocalizedLabel(pt, "Language", At(0.5f, 0.36f, 700, 90), "#settings_language", 52, kDimText);
  view->rusButton = RimButton(pt, "Russian", At(0.29f, 0.2f, 340, 150), rims);
  Caption(view->rusButton->transform(), "#language_russian", 54);
  view->engButton = RimButton(pt, "English", At(0.71f, 0.2f, 340, 150), rims);
  Caption(view->engButton->transform(), "#language_english", 54);
}

void BuildConfirmationWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<ConfirmationWindowView>();
  Transform& t = root.transform();
  view->fadeButton = Fade(t, 0.6f);
  std::vector<engine::Image*> rims;
  Transform& pt = Panel(t, At(0.5f, 0.5f, 900, 700), rims)->transform();
  view->_descriptionText = MakeLabel(pt, "Description", At(0.5f, 0.64f, 800, 340), 56);
  view->confirmButton = RimButton(pt, "Confirm", At(0.28f, 0.18f, 340, 150), rims);
  Caption(view->confirmButton->transform(), "#confirmation_confirm", 60);
  view->cancelButton = RimButton(pt, "Cancel", At(0.72f, 0.18f, 340, 150), rims);
  Caption(view->cancelButton->transform(), "#confirmation_cancel", 60);
}

void BuildNotificationWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<NotificationWindowView>();
  Transform& t = root.transform();
  view->fadeButton = Fade(t, 0.6f);
  std::vector<engine::Image*> rims;
  Transform& pt = Panel(t, At(0.5f, 0.5f, 900, 700), rims)->transform();
  view->_descriptionText = MakeLabel(pt, "Description", At(0.5f, 0.64f, 800, 340), 56);
  view->button = RimButton(pt, "Button", At(0.5f, 0.18f, 460, 150), rims);
  view->_buttonText = MakeLabel(view->button->transform(), "Caption", Fill(), 60, kText, TextAlignment::MiddleCenter,
                                FontStyle::Bold);
  view->_loadingObj = &MakeLocalizedLabel(pt, "Loading", At(0.5f, 0.18f, 460, 150), "#loading", 56, kDimText)
                           ->gameObject();
}

}  // namespace

void RegisterDialogWindowTemplates() {
  engine::Resources::Register("Prefabs/Windows/InfoWindow", BuildInfoWindow);
  engine::Resources::Register("Prefabs/Windows/ConfirmationWindow", BuildConfirmationWindow);
  engine::Resources::Register("Prefabs/Windows/NotificationWindow", BuildNotificationWindow);
  engine::Resources::Register("Prefabs/Windows/SettingsWindow", BuildSettingsWindow);
}

}  // namespace game
