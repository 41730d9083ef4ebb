#pragma once
// The world shop's controller: rebuilds the tiles on every opening (the old ones go back to the
// pool) and applies the world the player taps.
#include <memory>
#include <vector>

#include "src/progress/i_world_module.h"
#include "src/ui/window.h"
#include "src/ui/world_shop_window_view.h"

namespace game {

class WorldShopWindow : public Window<WorldShopWindowView> {
 public:
  explicit WorldShopWindow(IWorldModule& worldModule);

  void OnActive() override;
  void Init(IWorldModule& worldModule);
  void RemoveElements();
  void UpdateAllElements();
  void OnElementClicked(const std::shared_ptr<WorldData>& data);
  void OnCloseClicked();
  void OnBackPressed() override;

  const std::vector<WorldElement*>& elements() const { return _elements; }

 private:
  IWorldModule* _worldModule;
  std::vector<WorldElement*> _elements;
};

}  // namespace game
