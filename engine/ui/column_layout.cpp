/*
 * Gives each active child that has a RectTransform the next grid cell, so skipped children leave
 * no gap. Rebuild passes the number placed to PreferredHeight when the element should fit its
 * rows.
 */
#include "engine/ui/column_layout.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vector2 ColumnLayout::CellPosition(int index) const {
  int cols = std::max(1, columns);
  int col = index % cols;
  int row = index / cols;
  // With 2 columns, 100-unit cells and no spacing or padding, index 3 is column 1, row 1: (150,
  // -150).
  return {padding.left + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
          -(padding.top + row * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
}

float ColumnLayout::PreferredHeight(int childCount) const {
  int cols = std::max(1, columns);
  // Rounds up: 5 children in 2 columns give 6 / 2 = 3 rows.
  int rows = (childCount + cols - 1) / cols;
  float cells = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
  return padding.top + cells + padding.bottom;
}

void ColumnLayout::Rebuild() {
  Transform& t = transform();
  int index = 0;
  for (size_t i = 0; i < t.childCount(); ++i) {
    SceneObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    auto* rt = child.GetComponent<RectTransform>();
    if (rt == nullptr) continue;
    rt->anchorMin = {0.0f, 1.0f};
    rt->anchorMax = {0.0f, 1.0f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = cellSize;
    rt->SetAnchoredPosition(CellPosition(index));
    ++index;
  }
  if (fitHeight) {
    // An element stretched between two vertical anchors keeps its size.
    if (auto* own = gameObject().GetComponent<RectTransform>(); own != nullptr && own->anchorMin.y == own->anchorMax.y) {
      own->sizeDelta = {own->sizeDelta.x, PreferredHeight(index)};
    }
  }
}

}  // namespace engine
