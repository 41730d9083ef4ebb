#pragma once
// A text label that shows the text of its key in the current language and follows every
// language change.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/text_label.h"

namespace game {

class Localize : public engine::Component {
 public:
  // The localisation key, set where the label is laid out.
  std::string _key;

  void Start() override;
  // Sets the label's text for the current language.
  void Refresh();

 private:
  engine::TextLabel* Label();

  engine::Handle<engine::TextLabel> _label;
  // Goes with the label, so destroyed labels leave nothing in the language event.
  engine::Subscription _onLocalize;
};

}  // namespace game
