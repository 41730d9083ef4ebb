#pragma once
// The authored animation states of the window views, with the events the windows rely on. Each
// Add* gives the animator an empty "Idle" default state and the named states; every event is
// placed inside its clip, so it fires exactly once per play.
namespace engine {
class Animator;
}

namespace game::window_animations {

// On the ScoreLabel object; child "Label" is the points label. "ScoreAnimation" ends with
// OnComplete.
void AddScoreAnimation(engine::Animator& animator);
// On the MultiplyLabel object; child "Pulse" holds the label "Pulse/Label". "ClearMultiply" ends
// with OnClearComplete.
void AddMultiplyAnimations(engine::Animator& animator);
// On the RespawnContainer object; child "Timer" is the countdown. "ChangeTimer" calls OnChange
// mid-way; "Hide" ends with OnHided (and
// applies a pending number change as it starts). Real time: the countdown runs while the game is paused.
void AddRespawnContainerAnimations(engine::Animator& animator);
// On the RespawnTimer object; child "Text" is the number. "ChangeRespawnTimer" calls OnChange.
void AddRespawnTimerAnimations(engine::Animator& animator);
// On the LeagueSlider object; child "Badge" is the new-league badge. The trigger
// "AnimateNewLeague" plays "NewLeague", which calls ChangeLeagueTitle and then, at its end,
// OnNewCurrentLeagueSlideComplete.
void AddLeagueAnimations(engine::Animator& animator);

// Lengths, for tests and layouts that wait on them.
inline constexpr float kScoreAnimation = 0.7f;
inline constexpr float kClearMultiply = 0.35f;
inline constexpr float kChangeTimer = 0.5f;
inline constexpr float kHide = 0.3f;
inline constexpr float kChangeRespawnTimer = 0.5f;
inline constexpr float kNewLeague = 2.0f;

}  // namespace game::window_animations
