/*
 * Checks the colour, text and lookup helpers of UtilsHeap on plain values, then the recursive
 * helpers of TransformUtils on a small object tree. The first group needs no engine, while the
 * tree tests run on the engine fixture because they create scene objects.
 */
#include "src/visuals/utils_heap.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "src/visuals/transform_utils.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(UtilsHeapTest, TintIsDarkerAndOpaque) {
  // The factor scales red, green and blue (0.5 * 0.75 = 0.375), while the incoming alpha of 0.3 is
  // dropped for 1.
  EXPECT_EQ(game::UtilsHeap::ApplyColorTint({1.0f, 0.5f, 0.0f, 0.3f}, 0.75f), engine::Color(0.75f, 0.375f, 0.0f, 1.0f));
  // A negative factor must stop at black and not give negative channels.
  EXPECT_EQ(game::UtilsHeap::ApplyColorTint({0.5f, 0.5f, 0.5f, 1.0f}, -1.0f), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(UtilsHeapTest, JoinsListsAndFindsKeysWhateverTheirCase) {
  EXPECT_EQ(game::UtilsHeap::ListToString(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
  EXPECT_EQ(game::UtilsHeap::StringListToString({"a"}, "|"), "a");
  EXPECT_EQ(game::UtilsHeap::StringListToString({}, "|"), "");

  const std::map<std::string, int> languages = {{"English", 1}, {"Russian", 0}};
  const struct {
    const char* key;
    bool found;
    int value;
  } cases[] = {{"english", true, 1}, {"RUSSIAN", true, 0}, {"Englis", false, 0}};
  for (const auto& c : cases) {
    // Starting from -1 shows that a failed lookup overwrites the output with 0; "Englis" also
    // proves that a mere prefix is no match.
    int value = -1;
    EXPECT_EQ(game::UtilsHeap::TryGetValueIgnoreCase(languages, c.key, value), c.found) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
}

TEST(UtilsHeapTest, EveryGuidIsNewAndInItsTextForm) {
  const std::string a = game::UtilsHeap::GetNewGuidString(), b = game::UtilsHeap::GetNewGuidString();
  EXPECT_NE(a, b);
  // 32 hex digits and 4 dashes, the first dash after 8 digits.
  EXPECT_EQ(a.size(), 36u);
  EXPECT_EQ(a[8], '-');
}

class TransformUtilsTest : public testing_support::EngineTest {};

TEST_F(TransformUtilsTest, ActivationAndLayerReachEveryDescendant) {
  engine::SceneObject* root = engine::SceneObject::Create("Root");
  engine::SceneObject* child = engine::SceneObject::Create("Child", &root->transform());
  engine::SceneObject* grandchild = engine::SceneObject::Create("Grandchild", &child->transform());
  // Switched off by its own flag, so activating the parents alone would leave it inactive in the
  // hierarchy.
  grandchild->SetActive(false);
  game::TransformUtils::SetActiveRecursively(*root, true);
  EXPECT_TRUE(grandchild->activeInHierarchy());
  game::TransformUtils::SetActiveRecursively(*root, false);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_FALSE(grandchild->activeSelf());
  game::TransformUtils::SetLayerRecursively(root->transform(), 5);
  EXPECT_EQ(grandchild->layer(), 5);
}

}  // namespace
