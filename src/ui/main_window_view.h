#pragma once
// The home screen between runs: level, run score and best score (or the new-record look), the
// league slider, the unseen-worlds badge and the buttons to play, the world shop, info and
// settings.
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "src/pooling/class_attributes.h"
#include "src/progress/i_league_progress_controller.h"
#include "src/progress/i_level_progress_controller.h"
#include "src/ui/button_listener.h"
#include "src/ui/league_slider.h"
#include "src/ui/window_view.h"

namespace game {

class MainWindowView : public WindowView {
 public:
  ButtonListener* cheatMenuBtn = nullptr;
  ButtonListener* settingsBtn = nullptr;
  ButtonListener* worldShopBtn = nullptr;
  ButtonListener* bgBtn = nullptr;
  ButtonListener* infoBtn = nullptr;
  engine::TextLabel* _currentScoreLabel = nullptr;
  engine::TextLabel* _bestScoreLabel = nullptr;
  engine::TextLabel* _newBestScoreLabel = nullptr;
  engine::TextLabel* _currentLevelLabel = nullptr;
  engine::SceneObject* _newBestScoreContainer = nullptr;
  engine::SceneObject* _normalScoreContainer = nullptr;
  LeagueSlider* _leagueSlider = nullptr;
  engine::SceneObject* _worldPimp = nullptr;
  std::vector<engine::TextLabel*> _playerColorLabels;
  std::vector<engine::Image*> _playerColorImages;
  std::vector<engine::Image*> _playerTintedColorImages;

  void Start() override;
  void InitStaticInfo(ILeagueProgressController& leagueProgress, bool hasNewWorlds);
  void InitState(ILevelProgressController& levelProgress);
};

template <>
struct ClassAttributes<MainWindowView> {
  static constexpr TemplatePathAttribute templatePath{"Prefabs/Windows/MainWindow"};
  static inline const AttributeRegistration<MainWindowView> registration;
};

}  // namespace game
