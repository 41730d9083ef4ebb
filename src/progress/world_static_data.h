#pragma once
// One world: the colour theme of the whole scene and its picture for the menus.
#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "src/progress/static_data.h"

namespace game {

class WorldStaticData : public StaticData {
 public:
  engine::SpritePtr sprite;
  // The league that grants the world; orders the world list.
  int unlockLeague = 0;
  engine::Color backgroundTopColor;
  engine::Color backgroundMidColor;
  engine::Color backgroundBottomColor;
  // Resource path of the world's background object template.
  std::string backgroundTemplate;
  engine::Color allowColor;   // doors
  engine::Color wrongColor;   // obstacles
  engine::Color sideParticlesColor;
  engine::Color middleParticlesColor;

  // Background top, mid, bottom, allow, wrong, side particles, middle particles.
  std::array<engine::Color, 7> Colors() const {
    return {backgroundTopColor, backgroundMidColor, backgroundBottomColor, allowColor,
            wrongColor,         sideParticlesColor, middleParticlesColor};
  }
};

}  // namespace game
