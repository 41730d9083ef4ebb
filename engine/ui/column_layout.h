#pragma once
// Lays out the active child elements in a grid of `columns` columns, row by row from the top
// left: fixed cell size, spacing between cells, padding inside the edges. Children get
// top-left anchors, a centred pivot and the cell size. It re-applies itself every LateUpdate
// (and on Rebuild), so children should not be moved by hand. With fitHeight the element's own
// height follows its rows, which is what a scroll area's content wants.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Padding {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class ColumnLayout : public Component {
 public:
  int columns = 2;
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  Padding padding;
  bool fitHeight = false;

  void Rebuild();
  // The anchored position (cell centre, relative to the top-left corner) of cell `index`.
  Vector2 CellPosition(int index) const;
  float PreferredHeight(int childCount) const;

  void OnEnable() override { Rebuild(); }
  void LateUpdate() override { Rebuild(); }
};

}  // namespace engine
