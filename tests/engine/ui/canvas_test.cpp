/*
 * Checks that the draw order Canvas collects from its own list equals one worked out afresh by
 * walking the scenes. One hierarchy is built up front, then a table of small changes is applied to
 * it in sequence, and after each change the two orders are compared by object name. The steps
 * build on one another: objects made, switched or moved in one step are used by later ones, so a
 * step cannot be moved or removed on its own.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::Canvas;
using engine::SceneObject;

// The draw order by its definition: every active, enabled canvas of the loaded scenes met
// depth first, minus those inside another canvas, sorted by sort order and stable otherwise.
std::vector<Canvas*> ByWalkingTheScenes() {
  std::vector<Canvas*> all;
  engine::SceneLoader::ForEachLoadedScene([&all](engine::Scene& scene) {
    for (const auto& root : scene.roots()) root->GetComponentsInChildren(all, false);
  });
  std::vector<Canvas*> out;
  for (Canvas* c : all) {
    bool nested = false;
    // The climb asks only whether an ancestor has a canvas, not whether that canvas is enabled. A
    // canvas below a disabled one therefore still counts as nested and stays out of the list.
    for (auto* t = c->transform().parent(); t != nullptr; t = t->parent()) {
      nested = nested || t->gameObject().GetComponent<Canvas>() != nullptr;
    }
    if (c->enabled() && !nested) out.push_back(c);
  }
  // Stability keeps the order of the walk for equal sort orders, which the step that gives C and A
  // the same order 2 depends on.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

std::vector<std::string> Names(const std::vector<Canvas*>& canvases) {
  std::vector<std::string> names;
  for (const Canvas* c : canvases) names.push_back(c->gameObject().name());
  return names;
}

class CanvasTest : public testing_support::EngineTest {
 protected:
  Canvas* MakeCanvas(const char* name, engine::Transform* parent = nullptr, int sortOrder = 0) {
    auto* canvas = SceneObject::Create(name, parent)->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
  }
  void ExpectSameOrderAsAWalk(const std::string& after) {
    std::vector<Canvas*> collected;
    Canvas::CollectInDrawOrder(collected);
    EXPECT_EQ(Names(collected), Names(ByWalkingTheScenes())) << "after " << after;
  }
};

// The canvases are kept in a list of their own; whatever moves them in the hierarchy, turns
// them on or off or destroys them, the order is the one a walk of the scenes gives.
TEST_F(CanvasTest, DrawOrderFollowsEveryChangeOfTheHierarchy) {
  SceneObject* left = SceneObject::Create("Left");
  SceneObject* right = SceneObject::Create("Right");
  SceneObject* deep = SceneObject::Create("Deep", &SceneObject::Create("Mid", &right->transform())->transform());
  Canvas* a = MakeCanvas("A", &left->transform());
  MakeCanvas("B", &deep->transform());
  Canvas* c = MakeCanvas("C");
  // Its order of 9 must have no effect: a canvas inside another is dropped before the sorting.
  MakeCanvas("Nested", &c->transform(), 9);
  SceneObject* kept = SceneObject::Create("Kept");
  MakeCanvas("InKept", &kept->transform());
  // Both are filled in by steps of the table, whose lambdas capture them by reference, so they are
  // declared ahead of it and read only when a step runs.
  Canvas* outer = nullptr;
  SceneObject* late = nullptr;

  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"building", [] {}},
      {"a canvas above another", [&] { outer = right->AddComponent<Canvas>(); }},
      {"the canvas above off (the one below stays in its tree)", [&] { outer->SetEnabled(false); }},
      {"an object off", [&] { left->SetActive(false); }},
      {"both on again", [&] {
         left->SetActive(true);
         outer->SetEnabled(true);
       }},
      {"a canvas made under an object that is off", [&] {
         late = SceneObject::Create("Late", &left->transform());
         // Switched off before the canvas is added, so the canvas starts its life on an inactive
         // object and must appear only when a later step turns Late on.
         late->SetActive(false);
         MakeCanvas("InLate", &late->transform());
       }},
      {"that object on", [&] { late->SetActive(true); }},
      {"moving the first root last", [&] { left->transform().SetAsLastSibling(); }},
      {"a new parent", [&] { a->transform().SetParent(&deep->transform()); }},
      {"back to a root", [&] { a->transform().SetParent(nullptr); }},
      {"a sort order", [&] { c->sortOrder = -3; }},
      {"equal sort orders", [&] {
         c->sortOrder = 2;
         a->sortOrder = 2;
       }},
      {"a kept root in the other scene", [&] { engine::DontDestroyOnLoad(kept); }},
      {"a second canvas on one object", [&] { kept->AddComponent<Canvas>()->sortOrder = 2; }},
      {"destroying at the end of a frame", [&] {
         // Destroy takes effect at the end of the frame, so the Step has to come before the
         // comparison. The canvas nested in C goes with it.
         engine::Destroy(&c->gameObject());
         Step();
       }},
  };
  for (const auto& [what, change] : steps) {
    change();
    ExpectSameOrderAsAWalk(what);
  }
}

}  // namespace
