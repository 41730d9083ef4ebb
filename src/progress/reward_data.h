#pragma once
// Something granted on reaching a league.
namespace game {

enum class ERewardSource { None = 0, League = 1 };

class RewardData {
 public:
  explicit RewardData(ERewardSource rewardSource) : rewardSource(rewardSource) {}
  virtual ~RewardData() = default;
  virtual void Apply() = 0;

  ERewardSource rewardSource;
};

}  // namespace game
