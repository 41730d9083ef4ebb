/*
 * Feeds finger presses and moves to the steering through the fixture's input backend and checks
 * where the player and the camera end up. Input passes from the backend to the listener, then to
 * the steering behaviour and the player's transform: a drag shifts a clamped target, and each
 * frame moves the player towards it on a damped spring, with the camera following at an eighth.
 * The behaviour reaches the listener only after Enable, so tests that steer call it first. Screen
 * corners are cached statically, which is why SetUp forgets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "src/core/main_constants.h"
#include "src/player/game_screen.h"
#include "src/player/player_action_behaviour.h"
#include "src/player/player_control_behaviour.h"
#include "src/player/user_action_listener.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector3;
using game::MainConstants;

constexpr float kScreenWidth = 540.0f;
// World units the target moves when the finger crosses the whole screen. The drag table needs a
// value from 12 to 30: a quarter must reach the bound of 3, and a tenth must not pass it.
constexpr float kUnitsPerScreen = MainConstants::LevelWidth * MainConstants::PlayerMoveSpeedMult;

class PlayerSteeringTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::GameScreen::Reset();
    game::GameScreen::ForgetCorners();
    listener_ = engine::SceneObject::Create("Listener")->AddComponent<game::UserActionListener>();
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    camera_ = cameraObject->AddComponent<engine::Camera>();
    camera_->SetTaggedMain(true);
    cameraObject->transform().SetPosition(kCameraStart);
    engine::SceneObject::Create("GameScreen")->AddComponent<game::GameScreen>()->_mainCamera = camera_;
    player_ = &engine::SceneObject::Create("Player")->transform();
    control_ = std::make_unique<game::PlayerControlBehaviour>(*listener_, *player_);
  }
  void TearDown() override {
    control_.reset();
    game::GameScreen::Reset();
    EngineTest::TearDown();
  }

  game::PlayerActionBehaviour& steering() { return *control_->behaviour(); }
  float CameraX() const { return camera_->transform().position().x; }
  // Press in the middle, then drag by `fractions` of the screen width, one step per frame.
  void Drag(std::vector<float> fractions) {
    // Starts at 270 px; a fraction of 0.05 adds 27 px to where the finger already is. The press
    // gets a frame of its own, and the finger is still down on return.
    float x = kScreenWidth / 2;
    backend_.Press({x, 300});
    Step();
    for (float f : fractions) {
      x += f * kScreenWidth;
      backend_.MoveTo({x, 300});
      Step();
    }
  }

  const Vector3 kCameraStart{0.0f, 6.0f, -10.0f};
  game::UserActionListener* listener_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::Transform* player_ = nullptr;
  std::unique_ptr<game::PlayerControlBehaviour> control_;
};

TEST_F(PlayerSteeringTest, DragMovesTheTargetRelativelyWithinTheBounds) {
  struct Case {
    const char* name;
    std::vector<float> fractions;
    float expectedTarget;
  };
  const float bound = MainConstants::PlayerBoundsPosition.y;
  ASSERT_EQ(bound, 3.0f);
  const std::vector<Case> cases = {
      {"a twentieth to the right", {0.05f}, 0.05f * kUnitsPerScreen},
      {"a tenth to the left in two steps", {-0.05f, -0.05f}, -0.1f * kUnitsPerScreen},
      {"a quarter to the left stops at the bound", {-0.25f}, -bound},
      {"a quarter to the right stops at the bound", {0.25f}, bound},
      // Nothing is stored past the bound: the way back starts at once.
      {"far past the left bound and a twentieth back", {-0.45f, 0.05f}, -bound + 0.05f * kUnitsPerScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh engine and control, since target and velocity would carry over. The
    // calls pair up with those the test framework makes before and after the test.
    TearDown();
    SetUp();
    control_->Enable();
    Drag(c.fractions);
    EXPECT_NEAR(steering().targetPosition().x, c.expectedTarget, 1e-4f);
    EXPECT_GE(steering().currentPosition().x, -bound);
    EXPECT_LE(steering().currentPosition().x, bound);
    backend_.Release();
    Step();
  }
}

TEST_F(PlayerSteeringTest, SmoothingGlidesWithoutOvershootAndTheCameraFollowsAnEighth) {
  control_->Enable();
  Drag({0.05f});
  const float target = steering().targetPosition().x;
  // One step of the spring from rest, by hand.
  const float dt = backend_.frameTime();
  // With 0.08 s of smoothing, omega is 25 and k is 25 / 60 = 0.417, which makes e about 0.659.
  // Starting at rest, the first step leaves (1 + 0.417) * 0.659 = 0.934 of the distance, so the
  // player covers about 6.6% of the way.
  const float omega = 2.0f / 0.08f, k = omega * dt;
  const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
  const float c = 0.0f - target;
  const float t = omega * c * dt;
  EXPECT_NEAR(player_->position().x, target + (c + t) * e, 1e-5f);

  float previous = player_->position().x;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    const float x = player_->position().x;
    EXPECT_GE(x, previous - 1e-6f);
    EXPECT_LE(x, target + 1e-6f);
    EXPECT_FLOAT_EQ(CameraX(), x * 0.125f);
    previous = x;
  }
  EXPECT_NEAR(player_->position().x, target, 1e-3f);
  // Only X steers: height and depth of player and camera stay as they were.
  EXPECT_EQ(player_->position().y, 0.0f);
  EXPECT_EQ(player_->position().z, 0.0f);
  EXPECT_EQ(camera_->transform().position().y, kCameraStart.y);
  EXPECT_EQ(camera_->transform().position().z, kCameraStart.z);
}

TEST_F(PlayerSteeringTest, ClickOnlyResynchronisesWithThePlayer) {
  control_->Enable();
  Step();
  // The steering isn't told about this move. It must pick up 1.5 from the press, or it would glide
  // the player back to its old target at 0.
  player_->SetPosition({1.5f, 0.0f, 0.0f});  // placed by the game flow
  backend_.Press({270, 300});
  backend_.Release();
  Step(5);
  EXPECT_EQ(steering().targetPosition().x, 1.5f);
  EXPECT_EQ(player_->position().x, 1.5f);
}

TEST_F(PlayerSteeringTest, PauseFreezesAndResumeContinuesTheDrag) {
  control_->Enable();
  Drag({0.05f});
  control_->Pause();
  // The finger goes from 297 px to 324 px during the pause. Nothing moves for ten frames, and
  // after Resume the missing 27 px bring the target to a tenth of the screen in all.
  const float frozenPlayer = player_->position().x, frozenCamera = CameraX();
  backend_.MoveTo({270 + 0.1f * kScreenWidth, 300});
  Step(10);
  EXPECT_EQ(player_->position().x, frozenPlayer);
  EXPECT_EQ(CameraX(), frozenCamera);
  control_->Resume();
  // The drag goes on from the target it had; the first step after the pause takes in the
  // finger's way since the last step seen.
  Step(60);
  EXPECT_NEAR(steering().targetPosition().x, 0.1f * kUnitsPerScreen, 1e-4f);
  EXPECT_NEAR(player_->position().x, 0.1f * kUnitsPerScreen, 1e-3f);
}

TEST_F(PlayerSteeringTest, SwitchesIgnoreCallsOutOfOrder) {
  engine::LogCapture capture;
  // Before Enable there is nothing to pause, so the flag stays false and nothing is registered.
  control_->Pause();
  control_->Resume();
  control_->Reset();
  EXPECT_FALSE(control_->isPaused);
  EXPECT_FALSE(listener_->HasBehaviourRegistered<game::PlayerActionBehaviour>());

  control_->Enable();
  auto* first = control_->behaviour();
  control_->Enable();
  EXPECT_EQ(control_->behaviour(), first);
  EXPECT_TRUE(first->IsAvailable);

  // Pausing is a flag and not a count: one Resume undoes two calls of Pause.
  control_->Pause();
  control_->Pause();
  control_->Resume();
  EXPECT_FALSE(control_->isPaused);
  EXPECT_TRUE(first->IsAvailable);
  control_->Resume();  // not paused: nothing
  EXPECT_TRUE(first->IsAvailable);

  control_->Disable();
  EXPECT_FALSE(listener_->HasBehaviourRegistered<game::PlayerActionBehaviour>());
  EXPECT_EQ(control_->behaviour(), first);
  control_->Enable();
  EXPECT_NE(control_->behaviour(), nullptr);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayerSteeringTest, ResetKeepsTheVelocityAndBringsTheCameraBack) {
  control_->Enable();
  Drag({0.1f});
  Step(3);
  // The player must still be moving here, or the check on the kept velocity would prove nothing.
  ASSERT_GT(steering().currentVelocity().x, 0.0f);
  control_->Pause();
  player_->SetPosition({0.0f, 0.0f, 0.0f});
  control_->Reset();
  EXPECT_EQ(steering().targetPosition(), Vector3(0, 0, 0));
  EXPECT_GT(steering().currentVelocity().x, 0.0f);
  Step(20);  // 0.33 s: the camera tween (0.2 s) has ended
  EXPECT_NEAR(CameraX(), 0.0f, 1e-5f);
  control_->Resume();
  Step();
  // The kept velocity carries the player a little past the origin before it settles back.
  EXPECT_NE(player_->position().x, 0.0f);
  Step(60);
  EXPECT_NEAR(player_->position().x, 0.0f, 1e-3f);
}

TEST_F(PlayerSteeringTest, SteeringOutlivesItsCameraAndItsPlayer) {
  control_->Enable();
  Drag({0.05f});
  const float target = steering().targetPosition().x;
  engine::DestroyImmediate(&camera_->gameObject());
  Step(60);
  EXPECT_NEAR(player_->position().x, target, 1e-3f);
  control_->Reset();

  // From here both are gone, and stepping, moving the finger and Reset must all get by without
  // them. The last target is where the earlier Reset put it, at the player, which explains the
  // tolerance of 1e-3.
  engine::DestroyImmediate(&player_->gameObject());
  backend_.MoveTo({100, 300});
  Step(3);
  control_->Reset();
  // Without a camera to read the finger, the drag no longer moves the target.
  EXPECT_NEAR(steering().targetPosition().x, target, 1e-3f);
}

TEST_F(PlayerSteeringTest, ScreenCornersAreComputedOnce) {
  // Asked before the camera is wired, the corners are not kept.
  game::GameScreen::Instance()->_mainCamera = nullptr;
  // This zero answer must not enter the cache, or the real corners would never be computed.
  EXPECT_EQ(game::GameScreen::TopLeftPosition(), Vector3(0, 0, 0));
  game::GameScreen::Instance()->_mainCamera = camera_;
  const Vector3 topLeft = game::GameScreen::TopLeftPosition();
  const Vector3 bottomRight = game::GameScreen::BottomRightPosition();
  EXPECT_NEAR(topLeft.z, 0.0f, 1e-4f);
  EXPECT_LT(topLeft.x, bottomRight.x);
  EXPECT_GT(topLeft.y, bottomRight.y);
  EXPECT_FLOAT_EQ(game::GameScreen::ScreenWidth(), bottomRight.x - topLeft.x);
  const engine::Vector2 middle = game::GameScreen::GetRelativePositionToCamera((topLeft + bottomRight) * 0.5f);
  EXPECT_NEAR(middle.x, 0.5f, 1e-4f);
  EXPECT_NEAR(middle.y, 0.5f, 1e-4f);
  // A point 100 units to the left and above is clamped to (0, 1): x runs from the left edge, y
  // from the bottom.
  EXPECT_EQ(game::GameScreen::GetRelativePositionToCamera(topLeft + Vector3(-100, 100, 0)), engine::Vector2(0, 1));
  camera_->transform().SetPosition({5.0f, 6.0f, -10.0f});
  // Moving the camera changes nothing, because the corners come from the cache.
  EXPECT_EQ(game::GameScreen::TopLeftPosition(), topLeft);
}

}  // namespace
