#pragma once
// One ad slot: loads ahead of time, loads again after every show, and when asked to show with
// nothing loaded, loads first and shows once the load has ended. Every show request ends in
// exactly one call of its callback: a request that is replaced by a later one before its show
// is over is answered with false at once.
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "src/core/common.h"

namespace game {

class AdInstance : public std::enable_shared_from_this<AdInstance> {
 public:
  explicit AdInstance(std::string adID) : _adID(std::move(adID)) {}
  virtual ~AdInstance() = default;
  AdInstance(const AdInstance&) = delete;
  AdInstance& operator=(const AdInstance&) = delete;

  void TryShow(ResultDelegate onClose);
  // Starts a load unless one is outstanding.
  void StartLoad();

  const std::string& adID() const { return _adID; }
  bool isLoading() const { return _isLoading; }
  bool isShowing() const { return _isShowing; }
  bool hasPendingRequest() const { return static_cast<bool>(_onClose); }

 protected:
  virtual void Show() = 0;
  virtual void Load() = 0;
  virtual bool IsLoad() const = 0;
  // Whether a request that finds the last load failed loads again and waits (the rewarded
  // video, which a player asked for) or gives up at once (the interstitial, which nobody did).
  virtual bool ReloadsForRequestAfterFailedLoad() const = 0;

  // The service's notices.
  void OnLoaded();
  void OnFailedToLoad();
  // A show is over. Notices that arrive with no show running are ignored.
  void OnShown(bool success);

  std::string _adID;

 private:
  static engine::Routine LoadAndShow(std::weak_ptr<AdInstance> weakSelf);
  void ShowLoaded();
  // Answers the pending request, then prepares the next ad.
  void Finish(bool success);

  ResultDelegate _onClose;
  bool _isLoading = false;
  bool _lastLoadFailed = false;
  bool _isShowing = false;
  bool _isWaitingForLoad = false;
};

}  // namespace game
