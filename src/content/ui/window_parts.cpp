/*
 * Builds the composite widgets that the window templates share, on top of the plain makers of
 * ui_layout. Each helper that draws a tintable image adds its pointer to a list given by the
 * caller, who decides which colour the list gets. Rims and faces are two stacked rounded images,
 * the face being a child inset from its parent.
 */
#include "src/content/ui/window_parts.h"

#include "engine/core/scene_object.h"
#include "src/ui/button_click_sound.h"
#include "src/ui/button_listener.h"

namespace game::ui_layout {

using engine::Color;
using engine::FontStyle;
using engine::TextAlignment;
using engine::Transform;

engine::SpritePtr Round(engine::Vector2 size, float radius) { return RoundedSprite(size, radius); }
// The radius is half the side, so the rectangle becomes a circle; discs of different sizes share
// this one sprite.
engine::SpritePtr DiscSprite() { return RoundedSprite({200.0f, 200.0f}, 100.0f); }

engine::RectTransform* Root(engine::SceneObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->Stretch();
  return rect;
}

// A button whose own image is a coloured rim around a dark face; the rim takes the player colour.
ButtonListener* RimButton(Transform& parent, const std::string& name, const Place& place,
                          std::vector<engine::Image*>& rims, float rim) {
  ButtonListener* button = MakeButton(parent, name, place, kText);
  button->gameObject().AddComponent<ButtonClickSound>();
  auto* image = button->gameObject().GetComponent<engine::Image>();
  // The sprite is drawn for place.size, so the place needs a fixed size rather than stretched
  // anchors.
  image->SetSprite(Round(place.size));
  rims.push_back(image);
  Place face = Fill();
  // On a filling place the size is added to the parent's. With a 200 x 200 button and a rim of 8
  // the face is 184 x 184 with corners of 36, which keeps the rim even around the bends.
  face.size = {-2.0f * rim, -2.0f * rim};
  MakeImage(button->transform(), "Face", face, kButton, Round(place.size + face.size, kCorner - rim));
  return button;
}

engine::TextLabel* Caption(Transform& parent, const std::string& key, float fontSize) {
  return MakeLocalizedLabel(parent, "Caption", Fill(), key, fontSize, kText, FontStyle::Bold);
}

// A full-screen dimmer that also takes the taps that miss everything else.
ButtonListener* Fade(Transform& parent, float alpha) {
  // The press reaction is off because scaling the dimmer to 95 % would uncover the screen edges.
  // Create it before the window's other elements so that they lie above it.
  return MakeButton(parent, "Fade", Fill(), Color(0.0f, 0.0f, 0.0f, alpha), false);
}

// A dark panel with a rim; it shields the fade below from taps.
engine::Image* Panel(Transform& parent, const Place& place, std::vector<engine::Image*>& rims,
                     engine::Vector2 spriteSize) {
  // For a stretched place the size is an offset from the parent and may be negative, so it cannot
  // serve as a sprite size.
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f) spriteSize = place.size;
  engine::Image* rim = MakeImage(parent, "Panel", place, kText, Round(spriteSize, 60.0f));
  rim->raycastTarget = true;
  rims.push_back(rim);
  Place face = Fill();
  // Leaves 6 units of rim on each side, hence the inner radius of 54 against 60.
  face.size = {-12.0f, -12.0f};
  MakeImage(rim->transform(), "Face", face, Color(0.06f, 0.05f, 0.13f, 0.97f), Round(spriteSize + face.size, 54.0f));
  return rim;
}

engine::Slider* Bar(Transform& parent, const Place& place, std::vector<engine::Image*>& fills) {
  engine::Image* back = MakeImage(parent, "Bar", place, Color(1.0f, 1.0f, 1.0f, 0.16f), Round(place.size, place.size.y * 0.5f));
  auto* slider = back->gameObject().AddComponent<engine::Slider>();
  slider->interactable = false;
  Place fillPlace = Fill();
  // The pivot at the left edge makes the fill grow rightwards.
  fillPlace.pivot = {0.0f, 0.5f};
  engine::Image* fill = MakeImage(back->transform(), "Fill", fillPlace, kText, Round(place.size, place.size.y * 0.5f));
  fills.push_back(fill);
  slider->fillRect = fill->gameObject().GetComponent<engine::RectTransform>();
  slider->SetValue(0.0f);
  return slider;
}

// A round badge with a number in it.
engine::TextLabel* Disc(Transform& parent, const std::string& name, const Place& place, const Color& color,
                        float fontSize, engine::Image** image) {
  engine::Image* disc = MakeImage(parent, name, place, color, DiscSprite());
  // The label is returned, so this is how a caller gets the disc itself for tinting.
  if (image != nullptr) *image = disc;
  return MakeLabel(disc->transform(), "Number", Fill(), fontSize, kText, TextAlignment::MiddleCenter, FontStyle::Bold);
}

// Title at the top of a panel.
void PanelTitle(Transform& panel, const std::string& key) {
  MakeLocalizedLabel(panel, "Title", Place{{0.5f, 1.0f}, {0.5f, 1.0f}, {760, 130}, {0, -100}, {0.5f, 0.5f}}, key, 80,
                     kText, FontStyle::Bold);
}

}  // namespace game::ui_layout
