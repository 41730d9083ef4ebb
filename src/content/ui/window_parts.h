#pragma once
// The recurring pieces of the window layouts: view roots, rimmed buttons, captions, the
// full-screen fade, panels, progress bars and number discs.
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "src/content/ui/ui_layout.h"

namespace game {
class ButtonListener;
}

namespace game::ui_layout {

inline constexpr float kCorner = 44.0f;

engine::SpritePtr Round(engine::Vector2 size, float radius = kCorner);
engine::SpritePtr DiscSprite();
// Stretches the template's root over the holder.
engine::RectTransform* Root(engine::SceneObject& root);
// A button whose own image is a rim (added to `rims`, which take the player colour) around a
// dark face.
ButtonListener* RimButton(engine::Transform& parent, const std::string& name, const Place& place,
                          std::vector<engine::Image*>& rims, float rim = 8.0f);
// A localised label filling its parent.
engine::TextLabel* Caption(engine::Transform& parent, const std::string& key, float fontSize);
// A full-screen dimmer that also takes the taps that miss everything else.
ButtonListener* Fade(engine::Transform& parent, float alpha);
// A dark panel with a rim (added to `rims`); it shields the fade below from taps. A panel that
// stretches with the screen gives the size its corners are drawn for.
engine::Image* Panel(engine::Transform& parent, const Place& place, std::vector<engine::Image*>& rims,
                     engine::Vector2 spriteSize = {0.0f, 0.0f});
// A progress bar from 0 to 1 that the pointer cannot move; its fill joins `fills`.
engine::Slider* Bar(engine::Transform& parent, const Place& place, std::vector<engine::Image*>& fills);
// A round badge with a number label in it.
engine::TextLabel* Disc(engine::Transform& parent, const std::string& name, const Place& place,
                        const engine::Color& color, float fontSize, engine::Image** image = nullptr);
// A title at the top of a panel.
void PanelTitle(engine::Transform& panel, const std::string& key);

}  // namespace game::ui_layout
