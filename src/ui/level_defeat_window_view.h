#pragma once
// The defeat screen: a tap anywhere starts over; the continue offer counts down and is withdrawn
// at 0; after a granted continue a short countdown leads back into the level.
#include "engine/ui/text_label.h"
#include "src/pooling/class_attributes.h"
#include "src/ui/button_listener.h"
#include "src/ui/respawn_container.h"
#include "src/ui/respawn_timer.h"
#include "src/ui/window_view.h"

namespace game {

class LevelDefeatWindowView : public WindowView {
 public:
  ButtonListener* fadeBtn = nullptr;
  ButtonListener* continueBtn = nullptr;
  engine::TextLabel* _timerText = nullptr;
  engine::SceneObject* _restartContainer = nullptr;
  RespawnTimer* _respawnTimer = nullptr;
  RespawnContainer* _respawnContainer = nullptr;

  void Init(bool canRespawn, int timerLeft);
  void UpdateTimer(int timerLeft);
  void ShowRespawnTimer(int time);
  void UpdateRespawnTimer(int timerLeft) { _respawnTimer->ChangeTimer(timerLeft); }
  void HideRespawnContainer() { _respawnContainer->Hide(); }
};

template <>
struct ClassAttributes<LevelDefeatWindowView> {
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Windows/LevelDefeatWindowView"};
  static inline const AttributeRegistration<LevelDefeatWindowView> registration;
};

}  // namespace game
