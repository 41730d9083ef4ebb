#pragma once
// Gives our own ad service's card its words in the player's language, and new words whenever
// the language changes (also while a card is up). Lives beside the service's notice pump.
#include "engine/core/component.h"
#include "engine/core/subscription.h"
#include "engine/services/house_ad_service.h"

namespace game {

class AdCardTexts : public engine::Component {
 public:
  engine::HouseAdService* service = nullptr;

  void Start() override;
  void Refresh();

 private:
  // Goes with the component, so a torn-down scene leaves nothing in the language event.
  engine::Subscription _onLocalize;
};

}  // namespace game
