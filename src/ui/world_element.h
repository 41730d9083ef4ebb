#pragma once
// One tile of the world shop: the world's picture in the tile colour of its state, and for a
// locked world the league that unlocks it. Pooled; every Init sets its whole look.
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "src/core/component_ext.h"
#include "src/pooling/class_attributes.h"
#include "src/pooling/i_pooled_object.h"
#include "src/progress/world_data.h"
#include "src/ui/button_listener.h"

namespace game {

class WorldElement : public ComponentExt, public IPooledObject {
 public:
  engine::Image* _backgroundImg = nullptr;
  engine::TextLabel* _unlockLabel = nullptr;
  engine::Color _normalColor = engine::Color::White();
  engine::Color _selectedColor = engine::Color::White();
  engine::Color _lockedColor = engine::Color::White();
  ButtonListener* _btn = nullptr;
  std::shared_ptr<WorldData> data;

  void Init(std::shared_ptr<WorldData> worldData, std::function<void(std::shared_ptr<WorldData>)> onClick);
  void UpdateVisual();
  void OnElementClick();
  void Destroy() override;

  void Start() override;

 private:
  std::function<void(std::shared_ptr<WorldData>)> _onClick;
};

template <>
struct ClassAttributes<WorldElement> {
  static constexpr PooledObjectAttribute pooledObject{10};
  static constexpr TemplatePathAttribute templatePath{"Prefabs/UI/WorldElement"};
  static inline const AttributeRegistration<WorldElement> registration;
};

}  // namespace game
