#pragma once
// Layer and activation changes that reach every descendant, for re-parented objects.
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace game {

struct TransformUtils {
  // The object first, then each child in child order, recursively.
  static void SetLayerRecursively(engine::Transform& transform, int layer) {
    transform.gameObject().SetLayerRecursively(layer);
  }
  static void SetLayerRecursively(engine::SceneObject& object, int layer) { object.SetLayerRecursively(layer); }
  static void SetActiveRecursively(engine::SceneObject& object, bool active) {
    object.SetActive(active);
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
      SetActiveRecursively(object.transform().GetChild(i)->gameObject(), active);
    }
  }
};

}  // namespace game
