/*
 * Fills the animators of the score, multiplier, respawn and league views with keyframe clips. A
 * window template builds the object tree first and then passes the animator here, because the keys
 * find their targets by child name, such as "Pulse/Label". Events placed on the same timeline call
 * back into the view by method name, so renaming a child or a callback means changing both sides.
 */
#include "src/content/ui/window_animations.h"

#include <memory>

#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "src/ui/league_slider.h"

namespace game::window_animations {
namespace {

using engine::AnimationClip;
using engine::Vector3;

std::shared_ptr<AnimationClip> Clip(const char* name, float duration) {
  return std::make_shared<AnimationClip>(name, duration, false);
}

Vector3 S(float s) { return {s, s, 1.0f}; }

// Interface animators reset when their window closes.
void Prepare(engine::Animator& animator, bool realTime) {
  // Added ahead of the named states, with no clip, so that nothing plays until a view asks for it.
  animator.AddState("Idle", nullptr);
  animator.resetWhenInactive = true;
  animator.SetUseUnscaledTime(realTime);
}

}  // namespace

void AddScoreAnimation(engine::Animator& animator) {
  Prepare(animator, false);
  auto clip = Clip("ScoreAnimation", kScoreAnimation);
  clip->AddScaleKey("Label", 0.0f, S(0.6f)).AddScaleKey("Label", 0.12f, S(1.15f)).AddScaleKey("Label", 0.25f, S(1.0f));
  clip->AddPositionKey("Label", 0.0f, {0.0f, 0.0f, 0.0f}).AddPositionKey("Label", kScoreAnimation, {0.0f, 90.0f, 0.0f});
  // The second key at full alpha holds the points readable until 0.4 s; the fade then takes the
  // last 0.3 s of the rise.
  clip->AddAlphaKey("Label", 0.0f, 1.0f).AddAlphaKey("Label", 0.4f, 1.0f).AddAlphaKey("Label", kScoreAnimation, 0.0f);
  clip->AddEvent(kScoreAnimation, "OnComplete");
  animator.AddState("ScoreAnimation", clip);
}

void AddMultiplyAnimations(engine::Animator& animator) {
  Prepare(animator, false);
  auto increase = Clip("IncreaseMultiply", 0.35f);
  increase->AddScaleKey("Pulse", 0.0f, S(1.6f)).AddScaleKey("Pulse", 0.35f, S(1.0f));
  increase->AddAlphaKey("Pulse/Label", 0.0f, 0.4f).AddAlphaKey("Pulse/Label", 0.15f, 1.0f);
  animator.AddState("IncreaseMultiply", increase);

  auto clear = Clip("ClearMultiply", kClearMultiply);
  // Starts at the scale and alpha where IncreaseMultiply ends, so clearing after a finished pulse
  // shows no jump.
  clear->AddScaleKey("Pulse", 0.0f, S(1.0f)).AddScaleKey("Pulse", kClearMultiply, S(1.6f));
  clear->AddAlphaKey("Pulse/Label", 0.0f, 1.0f).AddAlphaKey("Pulse/Label", kClearMultiply, 0.0f);
  clear->AddEvent(kClearMultiply, "OnClearComplete");
  animator.AddState("ClearMultiply", clear);
}

void AddRespawnContainerAnimations(engine::Animator& animator) {
  Prepare(animator, true);
  auto change = Clip("ChangeTimer", kChangeTimer);
  change->AddScaleKey("Timer", 0.0f, S(1.0f))
      .AddScaleKey("Timer", 0.2f, S(0.55f))
      .AddScaleKey("Timer", 0.35f, S(1.2f))
      .AddScaleKey("Timer", kChangeTimer, S(1.0f));
  // Fires at the 0.55 scale key, so the number changes while the disc is smallest.
  change->AddEvent(0.2f, "OnChange");
  animator.AddState("ChangeTimer", change);

  auto hide = Clip("Hide", kHide);
  // A swell of 8 % at 0.1 s comes before the shrink to nothing at 0.3 s.
  hide->AddScaleKey("", 0.0f, S(1.0f)).AddScaleKey("", 0.1f, S(1.08f)).AddScaleKey("", kHide, S(0.0f));
  // The last number (0) is set by the ChangeTimer that Hide cuts short; show it as the offer goes.
  hide->AddEvent(0.0f, "OnChange");
  hide->AddEvent(kHide, "OnHided");
  animator.AddState("Hide", hide);
}

void AddRespawnTimerAnimations(engine::Animator& animator) {
  Prepare(animator, true);
  auto change = Clip("ChangeRespawnTimer", kChangeRespawnTimer);
  change->AddScaleKey("Text", 0.0f, S(1.0f))
      .AddScaleKey("Text", 0.15f, S(0.5f))
      .AddScaleKey("Text", 0.3f, S(1.3f))
      .AddScaleKey("Text", kChangeRespawnTimer, S(1.0f));
  change->AddAlphaKey("Text", 0.0f, 1.0f).AddAlphaKey("Text", 0.15f, 0.3f).AddAlphaKey("Text", 0.3f, 1.0f);
  // The digit changes at the smallest and faintest moment, scale 0.5 and alpha 0.3.
  change->AddEvent(0.15f, "OnChange");
  animator.AddState("ChangeRespawnTimer", change);
}

void AddLeagueAnimations(engine::Animator& animator) {
  // The slider switches its animator off between promotions, so no reset is needed.
  animator.AddState("Idle", nullptr);
  auto clip = Clip("NewLeague", kNewLeague);
  clip->AddScaleKey("Badge", 0.0f, S(0.0f))
      .AddScaleKey("Badge", 0.35f, S(1.2f))
      .AddScaleKey("Badge", 0.5f, S(1.0f))
      .AddScaleKey("Badge", 1.6f, S(1.0f))
      .AddScaleKey("Badge", kNewLeague, S(0.0f));
  // Falls inside the hold between 0.5 s and 1.6 s, so the title changes while the badge stands at
  // full size.
  clip->AddEvent(1.0f, "ChangeLeagueTitle");
  clip->AddEvent(kNewLeague, "OnNewCurrentLeagueSlideComplete");
  animator.AddState("NewLeague", clip);
  animator.AddTransition("", LeagueSlider::NewLeague, "NewLeague");
}

}  // namespace game::window_animations
