/*
 * Checks that layer names map to numbers and back, that naming a layer takes the name from its
 * former holder, and that unknown or out-of-range input gives -1 or an empty string.
 */
#include "engine/core/layers.h"

#include <gtest/gtest.h>

namespace {

TEST(LayersTest, NamesMapBothWaysAndANameLivesOnOneLayer) {
  EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(engine::Layers::NameToLayer(""), -1);
  engine::Layers::SetName(20, "LayersTest");
  EXPECT_EQ(engine::Layers::NameToLayer("LayersTest"), 20);
  engine::Layers::SetName(21, "LayersTest");  // moves
  EXPECT_EQ(engine::Layers::NameToLayer("LayersTest"), 21);
  EXPECT_EQ(engine::Layers::LayerToName(20), "");
  engine::Layers::SetName(40, "Nowhere");  // out of range: ignored
  EXPECT_EQ(engine::Layers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(engine::Layers::LayerToName(-1), "");
  // An empty name clears the layer.
  engine::Layers::SetName(21, "");
  EXPECT_EQ(engine::Layers::NameToLayer("LayersTest"), -1);
}

}  // namespace
