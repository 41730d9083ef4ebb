/*
 * Covers the combinations of pool attribute and template path that a class can carry: both, one of
 * the two, or none. The types come first, then a full ClassAttributes specialization for most of
 * them, which has to be seen before the first use of that specialization. Their registration
 * objects are initialised without a call, but the paths get their builders from RegisterTemplates,
 * so a test that builds from them calls it first.
 */
#pragma once
// Classes with attributes of their own for the pool and loader tests.
#include <memory>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "src/core/component_ext.h"
#include "src/pooling/class_attributes.h"

namespace pool_test {

struct TestWall : game::ComponentExt {
  int awakes = 0;
  void Awake() override { ++awakes; }
};
struct TestPart : game::ComponentExt {};
struct TestUnlimited : game::ComponentExt {};
// Derives from an attributed class but declares nothing itself.
struct TestDerivedWall : TestWall {};
struct TestNoAttributes : game::ComponentExt {};
struct TestMissingTemplate : game::ComponentExt {};
struct TestView : game::ComponentExt {};
// Only ever made by the engine directly, never through a typed pool or loader call.
struct TestLoose : game::ComponentExt {};
struct TestRecord {
  int value = 0;
};
struct TestPlainNoAttributes {};

}  // namespace pool_test

namespace game {
template <>
struct ClassAttributes<pool_test::TestWall> {
  static constexpr PooledObjectAttribute pooledObject{20};
  static constexpr TemplatePathAttribute templatePath{"Tests/TestWall"};
  // ClassAttributes<TestWall> is a full specialization, so this static is initialised even when
  // nothing names it; inline keeps it one object however many source files include the header.
  static inline const AttributeRegistration<pool_test::TestWall> registration;
};
template <>
struct ClassAttributes<pool_test::TestPart> {
  static constexpr PooledObjectAttribute pooledObject{30};
  static constexpr TemplatePathAttribute templatePath{"Tests/TestPart"};
  static inline const AttributeRegistration<pool_test::TestPart> registration;
};
template <>
struct ClassAttributes<pool_test::TestUnlimited> {
  static constexpr PooledObjectAttribute pooledObject{0};
  static constexpr TemplatePathAttribute templatePath{"Tests/TestUnlimited"};
  static inline const AttributeRegistration<pool_test::TestUnlimited> registration;
};
// Specializations do not follow inheritance, so the 20 and the path of TestWall do not appear
// here.
template <>
struct ClassAttributes<pool_test::TestDerivedWall> {};
template <>
struct ClassAttributes<pool_test::TestMissingTemplate> {
  static constexpr PooledObjectAttribute pooledObject{3};
  // RegisterTemplates has no builder for this path, which leaves a pooled class whose template
  // cannot come from there.
  static constexpr TemplatePathAttribute templatePath{"Tests/Nowhere"};
  static inline const AttributeRegistration<pool_test::TestMissingTemplate> registration;
};
template <>
struct ClassAttributes<pool_test::TestView> {
  static constexpr TemplatePathAttribute templatePath{"Tests/Windows/View"};
  static inline const AttributeRegistration<pool_test::TestView> registration;
};
template <>
struct ClassAttributes<pool_test::TestLoose> {
  // Pool attribute without a templatePath, the reverse of TestView.
  static constexpr PooledObjectAttribute pooledObject{4};
  static inline const AttributeRegistration<pool_test::TestLoose> registration;
};
template <>
struct ClassAttributes<pool_test::TestRecord> {
  static constexpr PooledObjectAttribute pooledObject{30};
  static inline const AttributeRegistration<pool_test::TestRecord> registration;
};
}  // namespace game

namespace pool_test {

inline void RegisterTemplates() {
  engine::Resources::Register("Tests/TestWall", [](engine::SceneObject& root) { root.AddComponent<TestWall>(); });
  engine::Resources::Register("Tests/TestPart", [](engine::SceneObject& root) { root.AddComponent<TestPart>(); });
  engine::Resources::Register("Tests/TestUnlimited", [](engine::SceneObject& root) { root.AddComponent<TestUnlimited>(); });
  // The key is the templatePath of TestView, "Tests/Windows/View", followed directly by the
  // qualified class name; the three keys above equal their templatePath.
  engine::Resources::Register("Tests/Windows/Viewpool_test::TestView",
                              [](engine::SceneObject& root) { root.AddComponent<TestView>(); });
}

}  // namespace pool_test
