/*
 * Checks conversions between world, viewport and screen space, and which camera counts as the main
 * one. The tests share a fixture pose: a 540 x 960 screen and a tagged camera at (1, 2, -10)
 * looking along +z. Expected values are worked out by hand from that pose, so moving the camera or
 * resizing the screen means reworking them.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

class CameraTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(540, 960);
    auto* object = engine::SceneObject::Create("Main Camera");
    object->transform().SetPosition({1.0f, 2.0f, -10.0f});
    camera_ = object->AddComponent<engine::Camera>();
    camera_->SetFieldOfView(90.0f);  // half height = depth at this angle
    camera_->SetTaggedMain(true);
  }
  engine::Camera* camera_ = nullptr;
};

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ViewportPointsMapToTheFrustumAtDepth) {
  const float aspect = 540.0f / 960.0f;
  struct Case {
    engine::Vector3 viewport;
    engine::Vector3 world;
  };
  // The viewport's third number is the distance from the camera, not world z: depth 4 from z = -10
  // gives -6. At depth 10 the half height is 10 and the half width 10 * 0.5625 = 5.625, so corner
  // (0, 0) lies at (-4.625, -8, 0).
  const Case cases[] = {
      {{0.5f, 0.5f, 10.0f}, {1.0f, 2.0f, 0.0f}},
      {{0.0f, 0.0f, 10.0f}, {1.0f - 10.0f * aspect, 2.0f - 10.0f, 0.0f}},
      {{1.0f, 1.0f, 10.0f}, {1.0f + 10.0f * aspect, 2.0f + 10.0f, 0.0f}},
      {{1.0f, 0.0f, 4.0f}, {1.0f + 4.0f * aspect, 2.0f - 4.0f, -6.0f}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera_->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(camera_->WorldToViewportPoint(c.world), c.viewport);
  }
}

TEST_F(CameraTest, ScreenPointsUseBottomLeftPixels) {
  ExpectNear(camera_->ScreenToViewportPoint({270.0f, 960.0f, 3.0f}), {0.5f, 1.0f, 3.0f});
  // The point is straight ahead, so it lands on the screen centre, with depth 5 - (-10) = 15.
  ExpectNear(camera_->WorldToScreenPoint({1.0f, 2.0f, 5.0f}), {270.0f, 480.0f, 15.0f}, 1e-3f);
}

TEST_F(CameraTest, WorldScreenWorldRoundTripKeepsThePointAtDepth) {
  // With the camera tilted, depth is no longer world z plus 10, so the round trip has to go
  // through the rotation.
  camera_->transform().SetRotation(glm::angleAxis(glm::radians(20.0f), engine::Vector3(1.0f, 0.0f, 0.0f)));
  const engine::Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {3.5f, -1.0f, 25.0f}, {-2.0f, 4.0f, 60.0f}};
  for (const auto& world : points) {
    const engine::Vector3 screen = camera_->WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0.0f);
    ExpectNear(camera_->ScreenToWorldPoint(screen), world, 1e-3f);
  }
}

TEST_F(CameraTest, MainIsTheChosenOrTheFirstActiveTaggedCamera) {
  EXPECT_EQ(engine::Camera::main(), camera_);
  camera_->gameObject().SetActive(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);

  auto* other = engine::SceneObject::Create("Other")->AddComponent<engine::Camera>();
  // This camera was never tagged, so only the explicit choice can make it main. Once it is
  // destroyed, the choice must lapse and the tagged camera win again.
  engine::Camera::SetMain(other);
  EXPECT_EQ(engine::Camera::main(), other);
  engine::DestroyImmediate(&other->gameObject());
  camera_->gameObject().SetActive(true);
  EXPECT_EQ(engine::Camera::main(), camera_);
}

}  // namespace
