/*
 * Compares the league it last showed with the one now reported and picks an animation. A lower id
 * counts as a promotion: the bar fills, the badge animation plays, and its events call back here
 * to change the title and finish. Otherwise labels change at once and the bar slides to its new
 * value. The fields set in Init feed the later steps, so they must be current before a slide
 * starts.
 */
#include "src/ui/league_slider.h"

#include <string>

#include "engine/core/scene_object.h"
#include "src/core/delegates_extensions.h"
#include "src/ui/button_event_listener.h"
#include "src/ui/localized_value.h"
#include "src/visuals/color_controller.h"

namespace game {

void LeagueSlider::Awake() {
  if (_animator == nullptr) return;
  // These names must match the events in the animation clip; the second one also unblocks the
  // buttons.
  _animator->SetEventTarget("ChangeLeagueTitle", [this](const engine::AnimationEvent&) { ChangeLeagueTitle(); });
  _animator->SetEventTarget("OnNewCurrentLeagueSlideComplete",
                            [this](const engine::AnimationEvent&) { OnNewCurrentLeagueSlideComplete(); });
}

void LeagueSlider::Start() {
  if (_animator != nullptr) _animator->SetEnabled(false);
}

void LeagueSlider::SetTitle() { _currentLeagueTitle->SetText(LocalizeWithValue("#league_number", _currentLeague)); }

void LeagueSlider::Init(ILeagueProgressController& leagueProgress) {
  _currentLeague = leagueProgress.GetCurrentLeagueId();
  _nextLeague = leagueProgress.GetNextLeagueId();
  _leagueProgress = leagueProgress.GetCurrentLeagueProgress01();
  // The first call has nothing to animate from, so it writes the values directly.
  if (!_isInited) {
    _isInited = true;
    SetTitle();
    _currentLeagueLabel->SetText(std::to_string(_currentLeague));
    _nextLeagueLabel->SetText(std::to_string(_nextLeague));
    _leagueProgressSlider->SetValue(_leagueProgress);
    _prevLeague = _currentLeague;
    return;
  }
  _nextLeagueLabel->SetText(std::to_string(_nextLeague));
  // Going from league 5 to 4 is a promotion. The old title and number stay up until the animation
  // events replace them.
  if (_currentLeague < _prevLeague) {
    StartPromotion();
  } else {
    SetTitle();
    _currentLeagueLabel->SetText(std::to_string(_currentLeague));
    // After a drop, say from 4 to 5, the bar starts full and slides down to the progress in the
    // lower league.
    if (_currentLeague > _prevLeague) _leagueProgressSlider->SetValue(1.0f);
    SlideTo(_leagueProgress);
  }
  _prevLeague = _currentLeague;
}

void LeagueSlider::SlideTo(float target, EmptyDelegate onComplete) {
  // A slide in flight finishes first, promotion step included.
  if (_progressTween.IsActive()) _progressTween.Kill(true);
  engine::Slider* slider = _leagueProgressSlider;
  engine::Tween tween = engine::Tweens::To([slider] { return slider->value(); },
                                           [slider](float v) { slider->SetValue(v); }, target,
                                           _animationSettings.slideDuration);
  tween.SetEase(_animationSettings.slideEase).SetLink(gameObject()).OnComplete([this, onComplete] {
    // Cleared before the callback, so a slide started by the callback would not have its handle
    // overwritten.
    _progressTween = engine::Tween();
    SafeInvoke(onComplete);
  });
  _progressTween = tween;
}

void LeagueSlider::StartPromotion() {
  // Stays in force until OnNewCurrentLeagueSlideComplete, which depends on the animation reaching
  // its last event.
  ButtonEventListener::SetAllButtonsInteractive(false);
  SlideTo(1.0f, [this] {
    engine::Image* image = _newCurrentLeagueImage;
    engine::TextLabel* label = _newCurrentLeagueLabel;
    image->SetColor(engine::Color::White());
    _newCurrentLeagueContainer->SetActive(true);
    // The animator is kept disabled between promotions, so it has to be enabled before the trigger
    // is set.
    _animator->SetEnabled(true);
    label->SetText(std::to_string(_currentLeague));
    // The badge fades from white to the player colour over one second, while its number fades to
    // white.
    engine::Tweens::To([image] { return image->color(); }, [image](engine::Color c) { image->SetColor(c); },
                       ColorController::PlayerColor, 1.0f)
        .SetLink(image->gameObject());
    engine::Tweens::To([label] { return label->color(); }, [label](engine::Color c) { label->SetColor(c); },
                       engine::Color::White(), 1.0f)
        .SetLink(label->gameObject());
    _animator->SetTrigger(NewLeague);
  });
}

void LeagueSlider::ChangeLeagueTitle() { SetTitle(); }

void LeagueSlider::OnNewCurrentLeagueSlideComplete() {
  ButtonEventListener::SetAllButtonsInteractive(true);
  _newCurrentLeagueContainer->SetActive(false);
  _currentLeagueLabel->SetText(std::to_string(_currentLeague));
  _animator->SetEnabled(false);
  // The bar is still full from the promotion, so with progress 0.2 it slides from 1.0 down to 0.2.
  SlideTo(_leagueProgress);
}

}  // namespace game
