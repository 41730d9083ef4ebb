#pragma once
// A material shared by any number of renderers: recolouring it recolours all of them. Colour
// properties are looked up by a small integer id made once from the property name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  // How the front end lays the material's colour over what is behind it. Nested, since the
  // frame description has blend modes of its own.
  enum class BlendMode { Opaque, Alpha, Additive };

  explicit Material(std::string name = "", std::string shader = "Unlit");

  // The same id for the same name for the whole process; ids start at 1.
  static int PropertyId(std::string_view name);
  // The name behind an id, or an empty text for an id never made.
  static const std::string& PropertyName(int id);

  const std::string& name() const { return name_; }
  // Which drawing recipe the front end uses ("Unlit", "Gradient", ...).
  const std::string& shader() const { return shader_; }
  BlendMode blendMode() const { return blend_; }
  void SetBlendMode(BlendMode mode) { blend_ = mode; }

  bool HasProperty(int id) const { return Find(id) != nullptr; }
  bool HasProperty(std::string_view name) const { return HasProperty(PropertyId(name)); }
  // Adds the property when the material does not have it yet.
  void SetColor(int id, const Color& color);
  void SetColor(std::string_view name, const Color& color) { SetColor(PropertyId(name), color); }
  // A property the material does not have reads as transparent black.
  Color GetColor(int id) const;
  Color GetColor(std::string_view name) const { return GetColor(PropertyId(name)); }

  // Shorthand for "_Color".
  Color color() const { return GetColor(ColorId()); }
  void SetColor(const Color& color) { SetColor(ColorId(), color); }
  static int ColorId();

  // Grows on every change so that a front end can cache what it derived from the material.
  uint64_t version() const { return version_; }

 private:
  const Color* Find(int id) const;

  std::string name_;
  std::string shader_;
  BlendMode blend_ = BlendMode::Opaque;
  std::vector<std::pair<int, Color>> colors_;
  uint64_t version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
