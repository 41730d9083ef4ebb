#pragma once
// A polyline with colour and width blended from its first point to its last. Points are world
// positions, or local to the object when useWorldSpace is off. Storage only grows, so a line
// that keeps a steady point count does not allocate per frame.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

class LineRenderer : public Component {
 public:
  LineRenderer();
  ~LineRenderer() override;

  int positionCount() const { return count_; }
  // New points read as the origin; dropped points are forgotten.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (reads give the origin).
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  // Sets the count to the number of points given.
  void SetPositions(std::span<const Vector3> positions);
  std::span<const Vector3> positions() const { return {points_.data(), static_cast<size_t>(count_)}; }

  const Color& startColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  const Color& endColor() const { return endColor_; }
  void SetEndColor(const Color& color) { endColor_ = color; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  // Both widths at once.
  void SetWidth(float width) { startWidth_ = endWidth_ = width; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  const MaterialPtr& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr material) { material_ = std::move(material); }

  // Colour and width at fraction t of the point sequence (0 first point, 1 last).
  Color ColorAt(float t) const { return math::Lerp(startColor_, endColor_, t); }
  float WidthAt(float t) const { return math::Lerp(startWidth_, endWidth_, t); }
  // A point in world space whatever the line's space.
  Vector3 WorldPosition(int index) const;

 private:
  std::vector<Vector3> points_;
  int count_ = 0;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  bool useWorldSpace_ = true;
  MaterialPtr material_;
};

}  // namespace engine
