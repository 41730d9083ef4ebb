#pragma once
// The project's layer table: up to 32 layers, each an index into an object's layer and a bit of
// a layer mask. Layer 0 is "Default"; the game names the others once at start-up.
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;

  // Names layer `index` (0..31); a name given to another layer before moves here.
  static void SetName(int index, std::string name);
  // The layer named `name`, or -1 when there is none.
  static int NameToLayer(std::string_view name);
  // The name of layer `index`, empty when unnamed or out of range.
  static std::string LayerToName(int index);
};

}  // namespace engine
