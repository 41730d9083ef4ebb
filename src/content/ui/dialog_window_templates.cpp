/*
 * Builds the dialog views in code and registers each builder under a prefab path. A builder adds
 * the view component to the root, creates the fade and the parts, and stores pointers to them in
 * the view's fields. Where there is a panel, the images to be tinted gather in a local list that
 * goes to one colouring component at the end. Texts come from localization keys, are left for the
 * view to fill, or, in the developer menu, are written in directly.
 */
#include "src/content/ui/dialog_window_templates.h"

#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "src/content/ui/window_parts.h"
#include "src/ui/change_element_item.h"
#include "src/ui/cheat_menu_window_view.h"
#include "src/ui/confirmation_window_view.h"
#include "src/ui/info_window_view.h"
#include "src/ui/notification_window_view.h"
#include "src/ui/settings_window_view.h"
#include "src/visuals/game_colored_element.h"

namespace game {
namespace {

using engine::FontStyle;
using engine::TextAlignment;
using engine::Transform;
using namespace ui_layout;

// The rims and lit marks of a view follow the world's colour.
void ColourWithTheWorld(engine::SceneObject& root, std::vector<engine::Image*> images) {
  // Takes the list by value and moves it into the component, so it has to be complete when this is
  // called; images added to the caller's list later would not be tinted.
  root.AddComponent<GameColoredElement>()->_playerColorImages = std::move(images);
}

// A toggle's name, left of its switch so that longer names keep clear of it.
void ToggleCaption(ButtonListener* toggle, const std::string& key) {
  MakeLocalizedLabel(toggle->transform(), "Caption", At(0.4f, 0.5f, 500, 160), key, 60, kText, FontStyle::Bold);
}

// A small switch at a toggle's right end: the knob sits lit on the right while the toggle is
// on, dim on the left while it is off. `onWhenChosen` says which chosen state means on.
void AddSwitch(ButtonListener* toggle, bool onWhenChosen, std::vector<engine::Image*>& lit) {
  Transform& t = toggle->transform();
  MakeImage(t, "Track", At(0.86f, 0.5f, 150, 72), engine::Color(1.0f, 1.0f, 1.0f, 0.16f), Round({150, 72}, 36));
  // The knob sits 37 off the track's centre and is 56 wide, so its outer edge is at 65 of the
  // track's half width of 75, a gap of 10. The off knob mirrors it.
  engine::Image* on = MakeImage(t, "KnobOn", At(0.86f, 0.5f, 56, 56, 37), kText, DiscSprite());
  engine::Image* off = MakeImage(t, "KnobOff", At(0.86f, 0.5f, 56, 56, -37), kDimText, DiscSprite());
  // Just the on knob joins the tinted images; the off knob keeps its dim colour.
  lit.push_back(on);
  for (engine::Image* knob : {on, off}) {
    const bool showsOn = knob == on;
    auto* item = knob->gameObject().AddComponent<ChangeElementItem>();
    item->eventToReceive = ChangeStateEvent::ElementChosen;
    item->changeStateType = ChangeStateType::OnOff;
    // The knob is visible in the chosen state when its meaning matches that state. For sound,
    // chosen means muted (onWhenChosen is false), so KnobOn gets stateActive false and
    // normalActive true; for vibration it is the other way round.
    item->stateActive = showsOn == onWhenChosen;
    item->normalActive = !item->stateActive;
    // Starts both knobs as for an unchosen toggle. Their normalActive values are opposites, so one
    // knob is visible and the other hidden before any event arrives.
    knob->gameObject().SetActive(item->normalActive);
    // The items sit on the knob objects, so they are entered in the toggle's own list to tie them
    // to that toggle.
    toggle->_elementItems.emplace_back(item);
  }
}

void BuildInfoWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<InfoWindowView>();
  Transform& t = root.transform();
  // There is no panel here: the title and text lie straight on the root with the fade, which gets
  // a higher value than the 0.6 of the settings, confirmation and notification views.
  view->fadeButton = Fade(t, 0.86f);
  // This view tints its title through its own label list, so no colouring component is added for
  // it.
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
  ToggleCaption(view->volumeButton, "#settings_sound");
  // Chosen while muted.
  AddSwitch(view->volumeButton, false, rims);
  view->vibrationButton = RimButton(pt, "Vibration", At(0.5f, 0.52f, 700, 160), rims);
  ToggleCaption(view->vibrationButton, "#settings_vibration");
  AddSwitch(view->vibrationButton, true, rims);
  MakeLocalizedLabel(pt, "Language", At(0.5f, 0.36f, 700, 90), "#settings_language", 52, kDimText);
  // On the 900 wide panel the centres fall at 261 and 639, so the two buttons span 91 to 431 and
  // 469 to 809: equal margins and a gap of 38.
  view->rusButton = RimButton(pt, "Russian", At(0.29f, 0.2f, 340, 150), rims);
  Caption(view->rusButton->transform(), "#language_russian", 54);
  view->engButton = RimButton(pt, "English", At(0.71f, 0.2f, 340, 150), rims);
  Caption(view->engButton->transform(), "#language_english", 54);
  // Has to follow the last button and switch, because the move gives the collected list away.
  ColourWithTheWorld(root, std::move(rims));
}

void BuildConfirmationWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<ConfirmationWindowView>();
  Transform& t = root.transform();
  view->fadeButton = Fade(t, 0.6f);
  std::vector<engine::Image*> rims;
  Transform& pt = Panel(t, At(0.5f, 0.5f, 900, 700), rims)->transform();
  // Gets no key and no text here; the view receives the pointer so that the message can be set for
  // each use.
  view->_descriptionText = MakeLabel(pt, "Description", At(0.5f, 0.64f, 800, 340), 56);
  view->confirmButton = RimButton(pt, "Confirm", At(0.28f, 0.18f, 340, 150), rims);
  Caption(view->confirmButton->transform(), "#confirmation_confirm", 60);
  view->cancelButton = RimButton(pt, "Cancel", At(0.72f, 0.18f, 340, 150), rims);
  Caption(view->cancelButton->transform(), "#confirmation_cancel", 60);
  ColourWithTheWorld(root, std::move(rims));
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
  // Has the same place and size as the button, so the two would overlap if shown together. The
  // view gets the label's object, not the label, so that it can be switched as a whole.
  view->_loadingObj = &MakeLocalizedLabel(pt, "Loading", At(0.5f, 0.18f, 460, 150), "#loading", 56, kDimText)
                           ->gameObject();
  ColourWithTheWorld(root, std::move(rims));
}

// For developers only, so in plain English.
void BuildCheatMenuWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<CheatMenuWindowView>();
  Transform& t = root.transform();
  view->fade = MakeImage(t, "Fade", Fill(), engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
  // MakeImage turns this off. The fade is a plain image here, not a button, and has to be a target
  // itself to catch touches meant for what lies behind it.
  view->fade->raycastTarget = true;
  std::vector<engine::Image*> rims;
  Transform& pt = Panel(t, At(0.5f, 0.5f, 900, 1200), rims)->transform();
  MakeLabel(pt, "Title", At(0.5f, 0.92f, 800, 110), 72, kText, TextAlignment::MiddleCenter, FontStyle::Bold)
      ->SetText("Developer");
  engine::Image* field = MakeImage(pt, "Level", At(0.3f, 0.76f, 380, 140), kButton, Round({380, 140}));
  // Needed for a tap to land on the field, since images are not touch targets by default.
  field->raycastTarget = true;
  engine::TextLabel* typed = MakeLabel(field->transform(), "Text", Fill(), 64);
  view->_levelInput = field->gameObject().AddComponent<engine::TextInput>();
  view->_levelInput->textComponent = engine::Handle<engine::TextLabel>(typed);
  view->_levelInput->contentType = engine::TextInput::ContentType::IntegerNumber;
  // Six characters allow at most 999999, which fits a 32-bit int.
  view->_levelInput->characterLimit = 6;
  const struct {
    const char* name;
    const char* text;
    Place place;
    // A pointer to a member names the view field that each row fills, so a new button needs just a
    // row here and a field in the view.
    ButtonListener* CheatMenuWindowView::*button;
  } buttons[] = {
      {"ApplyLevel", "Play it", At(0.72f, 0.76f, 360, 140), &CheatMenuWindowView::applyLevelBtn},
      {"UnlockAllWorlds", "Own every world", At(0.5f, 0.56f, 760, 150), &CheatMenuWindowView::unlockAllWorldsBtn},
      {"LockAllWorlds", "Drop every world", At(0.5f, 0.38f, 760, 150), &CheatMenuWindowView::lockAllWorldsBtn},
      {"ClearProgress", "Wipe the progress", At(0.5f, 0.2f, 760, 150), &CheatMenuWindowView::clearProgressBtn},
  };
  for (const auto& b : buttons) {
    ButtonListener* button = RimButton(pt, b.name, b.place, rims);
    MakeLabel(button->transform(), "Caption", Fill(), 56, kText, TextAlignment::MiddleCenter, FontStyle::Bold)
        ->SetText(b.text);
    view->*b.button = button;
  }
  ColourWithTheWorld(root, std::move(rims));
}

}  // namespace

// Hands over the builder functions under their paths. The paths are lookup keys, so a change here
// must be matched wherever a window is requested.
void RegisterDialogWindowTemplates() {
  engine::Resources::Register("Prefabs/Windows/InfoWindow", BuildInfoWindow);
  engine::Resources::Register("Prefabs/Windows/ConfirmationWindow", BuildConfirmationWindow);
  engine::Resources::Register("Prefabs/Windows/NotificationWindow", BuildNotificationWindow);
  engine::Resources::Register("Prefabs/Windows/SettingsWindow", BuildSettingsWindow);
  engine::Resources::Register("Prefabs/Windows/CheatMenuWindow", BuildCheatMenuWindow);
}

}  // namespace game
