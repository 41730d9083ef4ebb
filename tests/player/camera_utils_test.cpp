/*
 * Checks that a layer mask is 1 shifted by the index found under the layer's name, and that a
 * missing name gives 0 and an error.
 */
#include "src/player/camera_utils.h"

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "src/content/game_layers.h"

namespace {

TEST(CameraUtilsTest, MasksAreTheBitsOfTheNamedLayers) {
  game::GameLayers::Define();
  EXPECT_EQ(engine::Layers::NameToLayer("UI"), game::GameLayers::Ui);
  EXPECT_EQ(engine::Layers::NameToLayer("Ground"), game::GameLayers::Ground);
  EXPECT_EQ(game::CameraUtils::UiMask(), 1 << game::GameLayers::Ui);
  EXPECT_EQ(game::CameraUtils::GroundMask(), 1 << game::GameLayers::Ground);
}

TEST(CameraUtilsTest, AMissingLayerIsAnEmptyMaskAndAnError) {
  engine::Layers::SetName(game::GameLayers::Ground, "");
  engine::LogCapture log;
  EXPECT_EQ(game::CameraUtils::GroundMask(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CameraUtils: there is no layer named Ground"));
  // Defining the layers again puts the blanked name back for later tests, and the next mask shows
  // that the earlier miss was not kept.
  game::GameLayers::Define();
  EXPECT_EQ(game::CameraUtils::GroundMask(), 1 << game::GameLayers::Ground);
}

}  // namespace
