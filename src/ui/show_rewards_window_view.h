#pragma once
// The rewards window: one newly unlocked world at a time. A tap on the picture applies it, a tap
// anywhere else goes on.
#include "engine/ui/image.h"
#include "src/pooling/class_attributes.h"
#include "src/progress/world_data.h"
#include "src/ui/window_view.h"

namespace game {

class ShowRewardsWindowView : public WindowView {
 public:
  // Both objects also carry a ButtonListener.
  engine::Image* worldImg = nullptr;
  engine::Image* fade = nullptr;

  void Init(const WorldData& worldData) { worldImg->SetSprite(worldData.staticData->sprite); }
};

template <>
struct ClassAttributes<ShowRewardsWindowView> {
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Windows/WorldUnlockedWindow"};
  static inline const AttributeRegistration<ShowRewardsWindowView> registration;
};

}  // namespace game
