#include "engine/services/analytics_service.h"
#include "engine/services/vibration_service.h"

namespace engine {
namespace {

class SilentAnalytics final : public AnalyticsService {
 public:
  void AddProgressionEvent(const ProgressionEvent&) override {}
};

class NoVibrator final : public VibrationService {
 public:
  bool HasVibrator() const override { return false; }
  void Vibrate(long) override {}
};

AnalyticsService* g_analytics = nullptr;
VibrationService* g_vibration = nullptr;

}  // namespace

AnalyticsService& AnalyticsService::Current() {
  static SilentAnalytics silent;
  return g_analytics != nullptr ? *g_analytics : silent;
}
// The pointer is borrowed: the installed service must outlive its use, and installing nullptr
// brings the silent default back.
void AnalyticsService::Install(AnalyticsService* service) { g_analytics = service; }

VibrationService& VibrationService::Current() {
  static NoVibrator none;
  return g_vibration != nullptr ? *g_vibration : none;
}
void VibrationService::Install(VibrationService* service) {
  g_vibration = service;
  OnVibratorChanged().Invoke();
}
Event<>& VibrationService::OnVibratorChanged() {
  static Event<> changed;
  return changed;
}

}  // namespace engine
