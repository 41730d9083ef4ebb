/*
 * Holds the process-wide pointer to the installed ad service and falls back to an inert one, so
 * callers of Current need no null check.
 */
#include "engine/services/ad_service.h"

namespace engine {
namespace {

// Stands in until a real service is installed: never ready, nothing ever loads.
template <class Base>
class InertAd final : public Base {
 public:
  explicit InertAd(std::string id) : id_(std::move(id)) {}
  const std::string& adUnitId() const override { return id_; }
  void LoadAd(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Destroy() override {}

 private:
  std::string id_;
};

class NoAdService final : public AdService {
 public:
  // The callback is dropped without being called, so start-up must not wait for it.
  void Initialize(std::function<void(const AdInitializationStatus&)>) override {}
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& id) override {
    return std::make_shared<InertAd<InterstitialAd>>(id);
  }
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& id) override {
    return std::make_shared<InertAd<RewardedAd>>(id);
  }
};

AdService* g_ads = nullptr;

}  // namespace

AdService& AdService::Current() {
  static NoAdService none;
  return g_ads != nullptr ? *g_ads : none;
}
// Takes no ownership: the service must outlive its installation. Passing null brings the inert
// service back.
void AdService::Install(AdService* service) { g_ads = service; }

}  // namespace engine
