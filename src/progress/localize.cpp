#include "src/progress/localize.h"

#include "engine/core/scene_object.h"
#include "src/progress/localization.h"

namespace game {

void Localize::Start() {
  Refresh();
  if (_subscribed) return;
  _subscribed = true;
  // The event outlives labels: a destroyed label's subscription stays and does nothing.
  engine::Handle<Localize> self(this);
  Localization::OnLocalize += [self] {
    if (Localize* label = self.Get()) label->Refresh();
  };
}

void Localize::Refresh() {
  if (engine::TextLabel* label = Label()) label->SetText(Localization::Localize(_key));
}

engine::TextLabel* Localize::Label() {
  if (!_label) _label = gameObject().GetComponent<engine::TextLabel>();
  return _label.Get();
}

}  // namespace game
