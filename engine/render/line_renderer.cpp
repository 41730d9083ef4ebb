/*
 * Keeps a line's points in a buffer that may be longer than count_, the number in use, so index
 * checks go against count_ and not the buffer's size.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/render_list.h"

namespace engine {

LineRenderer::LineRenderer() { RenderList<LineRenderer>::Add(this); }
LineRenderer::~LineRenderer() { RenderList<LineRenderer>::Remove(this); }

void LineRenderer::SetPositionCount(int count) {
  count = std::max(count, 0);
  const auto wanted = static_cast<size_t>(count);
  if (points_.size() < wanted) points_.resize(wanted, Vector3(0.0f));
  // Slots past the old count can hold points of an earlier, longer line: going from 5 points to 2
  // and then 4 clears slots 2 and 3.
  for (size_t i = static_cast<size_t>(count_); i < wanted; ++i) points_[i] = Vector3(0.0f);
  count_ = count;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= count_) return;
  points_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= count_) return Vector3(0.0f);
  return points_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  // Must come before the copy, which writes into existing slots and cannot grow the vector.
  SetPositionCount(static_cast<int>(positions.size()));
  std::copy(positions.begin(), positions.end(), points_.begin());
}

Vector3 LineRenderer::WorldPosition(int index) const {
  const Vector3 p = GetPosition(index);
  return useWorldSpace_ ? p : transform().TransformPoint(p);
}

}  // namespace engine
