#pragma once
// The hook of every world-coloured interface element: labels and images in the current world's
// door colour, and images in a darker, opaque shade of it. Colours itself when it starts and
// again on every world change.
#include <vector>

#include "src/core/component_ext.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class GameColoredElement : public ComponentExt {
 public:
  static constexpr float Tint = 0.75f;

  std::vector<engine::TextLabel*> _playerColorLabels;
  std::vector<engine::Image*> _playerColorImages;
  std::vector<engine::Image*> _playerTintedColorImages;

  void Init();
  void Start() override;
};

}  // namespace game
