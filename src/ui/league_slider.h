#pragma once
// The main window's league widget: current and next league, the league title and the progress
// bar. Each Init animates from what it showed last; a promotion fills the bar, shows the
// new-league badge with all buttons blocked, and only then slides into the new league.
#include "engine/core/tween.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "src/core/common.h"
#include "src/core/component_ext.h"
#include "src/progress/i_league_progress_controller.h"

namespace engine {
class SceneObject;
}

namespace game {

struct ChangeLeagueAnimationSettings {
  float slideDuration = 0.5f;
  engine::Ease slideEase = engine::Ease::OutCubic;
};

class LeagueSlider : public ComponentExt {
 public:
  // Parameter id of the trigger that starts the promotion animation.
  static inline const int NewLeague = engine::Animator::StringToHash("AnimateNewLeague");

  engine::Slider* _leagueProgressSlider = nullptr;
  engine::TextLabel* _currentLeagueLabel = nullptr;
  engine::TextLabel* _nextLeagueLabel = nullptr;
  engine::TextLabel* _currentLeagueTitle = nullptr;
  ChangeLeagueAnimationSettings _animationSettings;
  engine::TextLabel* _newCurrentLeagueLabel = nullptr;
  engine::SceneObject* _newCurrentLeagueContainer = nullptr;
  engine::Image* _newCurrentLeagueImage = nullptr;
  engine::Animator* _animator = nullptr;

  void Init(ILeagueProgressController& leagueProgressController);

  // Called by the promotion animation.
  void ChangeLeagueTitle();
  void OnNewCurrentLeagueSlideComplete();

  void Awake() override;
  void Start() override;

 private:
  void SetTitle();
  void SlideTo(float target, EmptyDelegate onComplete = {});
  void StartPromotion();

  int _prevLeague = -1;
  int _currentLeague = 0;
  int _nextLeague = 0;
  float _leagueProgress = 0.0f;
  bool _isInited = false;
  engine::Tween _progressTween;
};

}  // namespace game
