/*
 * Checks that property names map to stable ids, that renderers share a material rather than copy
 * it, where an offset box is centred, and how fog grows with distance. The first tests work
 * through ids and the shared material pointer; the fog test works on static settings that outlive
 * a single test body.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "support/engine_fixture.h"

namespace {

using MaterialTest = testing_support::EngineTest;

TEST_F(MaterialTest, PropertyIdsAreStablePerName) {
  const int color = engine::Material::PropertyId("_Color");
  const int top = engine::Material::PropertyId("_ColorTop");
  EXPECT_NE(color, top);
  EXPECT_EQ(engine::Material::PropertyId("_Color"), color);
  EXPECT_EQ(engine::Material::ColorId(), color);
  EXPECT_EQ(engine::Material::PropertyName(top), "_ColorTop");

  engine::Material background("Background", "Gradient");
  EXPECT_FALSE(background.HasProperty(top));
  // Reading a property that was never set gives the clear colour instead of failing.
  EXPECT_EQ(background.GetColor(top), engine::Color::Clear());
  background.SetColor(top, engine::Color::FromRgb(0x102030));
  EXPECT_TRUE(background.HasProperty("_ColorTop"));
  EXPECT_FALSE(background.HasProperty(color));
  EXPECT_EQ(background.GetColor(top), engine::Color::FromRgb(0x102030));
}

TEST_F(MaterialTest, RenderersSharingAMaterialSeeOneRecolouring) {
  auto door = std::make_shared<engine::Material>("Door");
  auto* a = engine::SceneObject::Create("A")->AddComponent<engine::MeshRenderer>(
      engine::MeshKind::Box, engine::Vector3(2.0f, 1.0f, 1.0f), door);
  auto* b = engine::SceneObject::Create("B")->AddComponent<engine::MeshRenderer>();
  b->SetSharedMaterial(a->sharedMaterial());

  // The version must grow when a colour is set, so a holder of the material can notice the change
  // by comparing numbers.
  const auto before = door->version();
  door->SetColor(engine::Material::PropertyId("_Color"), {1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_GT(door->version(), before);
  EXPECT_EQ(a->sharedMaterial()->color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(b->sharedMaterial()->color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

  // Hiding one renderer keeps its object and the shared material.
  b->SetEnabled(false);
  EXPECT_FALSE(b->isVisible());
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_TRUE(a->isVisible());
}

TEST_F(MaterialTest, BoxOffsetPutsTheOriginAtTheLeftEdge) {
  auto* object = engine::SceneObject::Create("Door");
  object->transform().SetPosition({3.0f, 0.0f, 10.0f});
  // A box 4 wide is centred on its origin and spans -2 to 2. The offset of 2 shifts that to 0 to
  // 4, so the left edge sits at the object's x = 3 and the centre at 5.
  auto* renderer = object->AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, engine::Vector3(4.0f, 1.0f, 1.0f));
  renderer->SetOffset({2.0f, 0.0f, 0.0f});
  const engine::Vector3 centre = renderer->worldCenter();
  EXPECT_FLOAT_EQ(centre.x, 5.0f);
  EXPECT_FLOAT_EQ(centre.z, 10.0f);
}

TEST_F(MaterialTest, FogFactorIsLinearBetweenStartAndEnd) {
  // The settings are static, so the test starts from the defaults and restores them at the end, or
  // its fog would carry over into later tests.
  engine::RenderSettings::Reset();
  EXPECT_FLOAT_EQ(engine::RenderSettings::FogFactor(1000.0f), 0.0f);  // fog off
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogStartDistance(10.0f);
  engine::RenderSettings::SetFogEndDistance(30.0f);
  EXPECT_FLOAT_EQ(engine::RenderSettings::FogFactor(5.0f), 0.0f);
  // (20 - 10) / (30 - 10) = 0.5; distances outside 10 to 30 are clamped to 0 or 1.
  EXPECT_FLOAT_EQ(engine::RenderSettings::FogFactor(20.0f), 0.5f);
  EXPECT_FLOAT_EQ(engine::RenderSettings::FogFactor(40.0f), 1.0f);
  engine::RenderSettings::Reset();
}

}  // namespace
