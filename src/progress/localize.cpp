#include "src/progress/localize.h"

#include "engine/core/scene_object.h"
#include "src/progress/localization.h"

namespace game {

void Localize::Start() {
  Refresh();
  if (_onLocalize.active()) return;
  // Destroyed counts as empty before the component is released with its subscription.
  engine::Handle<Localize> self(this);
  _onLocalize = Localization::OnLocalize.Connect([self] {
    if (Localize* label = self.Get()) label->Refresh();
  });
}

void Localize::Refresh() {
  if (engine::TextLabel* label = Label()) label->SetText(Localization::Localize(_key));
}

engine::TextLabel* Localize::Label() {
  if (!_label) _label = gameObject().GetComponent<engine::TextLabel>();
  return _label.Get();
}

}  // namespace game
