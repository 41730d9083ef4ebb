#include "src/ui/ad_card_texts.h"

#include "engine/core/handle.h"
#include "src/progress/localization.h"

namespace game {

void AdCardTexts::Start() {
  Refresh();
  engine::Handle<AdCardTexts> self(this);
  _onLocalize = Localization::OnLocalize.Connect([self] {
    if (AdCardTexts* texts = self.Get()) texts->Refresh();
  });
}

void AdCardTexts::Refresh() {
  if (service == nullptr) return;
  engine::HouseAdTexts texts;
  texts.interstitial = Localization::Localize("#ad_interstitial");
  texts.rewardedVideo = Localization::Localize("#ad_rewarded_video");
  texts.testInterstitial = Localization::Localize("#ad_test_interstitial");
  texts.testRewardedVideo = Localization::Localize("#ad_test_rewarded_video");
  texts.rewardIn = Localization::Localize("#ad_reward_in");
  texts.rewardEarned = Localization::Localize("#ad_reward_earned");
  texts.thanks = Localization::Localize("#ad_thanks");
  service->SetTexts(std::move(texts));
}

}  // namespace game
