/*
 * Plays each window animation state on a small object tree and counts the events it fires. A table
 * names the function that adds the states, the child objects they animate, the state to start and
 * the exact events expected. Each case builds its own root, registers a counter for every event
 * name in use, runs about four seconds and compares the counts. The time scale is global, so it is
 * put back to 1 after each run.
 */
#include "src/content/ui/window_animations.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "src/ui/league_slider.h"
#include "support/engine_fixture.h"

namespace window_animations_test {

namespace anim = game::window_animations;

class WindowAnimationsTest : public testing_support::EngineTest {};

// Every state, played once to its end, calls each event the windows rely on exactly once.
TEST_F(WindowAnimationsTest, EachStateCallsItsEventsOnce) {
  struct Case {
    std::function<void(engine::Animator&)> add;
    // Paths below the root. A parent must come before its children, because each object is created
    // under one that has to exist already.
    std::vector<std::string> children;
    std::string state;  // empty: started by the promotion trigger
    std::map<std::string, int> events;
    bool realTime;
  };
  const std::vector<Case> cases = {
      {anim::AddScoreAnimation, {"Label"}, "ScoreAnimation", {{"OnComplete", 1}}, false},
      {anim::AddMultiplyAnimations, {"Pulse", "Pulse/Label"}, "IncreaseMultiply", {}, false},
      {anim::AddMultiplyAnimations, {"Pulse", "Pulse/Label"}, "ClearMultiply", {{"OnClearComplete", 1}}, false},
      {anim::AddRespawnContainerAnimations, {"Timer"}, "ChangeTimer", {{"OnChange", 1}}, true},
      {anim::AddRespawnContainerAnimations, {"Timer"}, "Hide", {{"OnHided", 1}, {"OnChange", 1}}, true},
      {anim::AddRespawnTimerAnimations, {"Text"}, "ChangeRespawnTimer", {{"OnChange", 1}}, true},
      {anim::AddLeagueAnimations, {"Badge"}, "", {{"ChangeLeagueTitle", 1}, {"OnNewCurrentLeagueSlideComplete", 1}},
       false},
  };
  for (const Case& c : cases) {
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    for (const std::string& path : c.children) {
      // Splits at the last slash: "Pulse/Label" makes "Label" under the object found at "Pulse",
      // while a name without a slash goes directly under the root.
      const size_t slash = path.rfind('/');
      engine::Transform* parent = slash == std::string::npos ? &root->transform() : root->Find(path.substr(0, slash));
      engine::SceneObject::Create(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    }
    auto* animator = root->AddComponent<engine::Animator>();
    c.add(*animator);
    std::map<std::string, int> fired;
    // All six names are counted in every case, not only the expected ones, so an event fired by
    // the wrong state shows up as an extra entry in the map.
    for (const char* name : {"OnComplete", "OnClearComplete", "OnChange", "OnHided", "ChangeLeagueTitle",
                             "OnNewCurrentLeagueSlideComplete"}) {
      // The name is captured by value because the loop variable changes; the map is captured by
      // reference and outlives the animator, which is destroyed at the end of the case.
      animator->SetEventTarget(name, [&fired, name](const engine::AnimationEvent&) { ++fired[name]; });
    }
    // One step before anything is started: merely sitting in the default state must not fire an
    // event.
    Step();
    EXPECT_TRUE(fired.empty()) << c.state << ": the default state is still";
    if (c.state.empty()) {
      animator->SetTrigger(game::LeagueSlider::NewLeague);
    } else {
      animator->Play(c.state);
    }
    // Real-time states run on while the game is paused.
    engine::Time::SetTimeScale(c.realTime ? 0.0f : 1.0f);
    Step(60 * 4);
    engine::Time::SetTimeScale(1.0f);
    // Comparing whole maps catches missing, repeated and unexpected events at once; a state
    // without events must leave the map empty.
    EXPECT_EQ(fired, c.events) << c.state;
    engine::DestroyImmediate(root);
  }
}

}  // namespace window_animations_test
