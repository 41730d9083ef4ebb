#include "src/ads/ad_instance.h"

#include <functional>
#include <utility>

#include "src/core/delegates_extensions.h"
#include "src/core/procedure_creator.h"

namespace game {

void AdInstance::TryShow(ResultDelegate onClose) {
  // The earlier request is over for its caller: only one show can answer.
  ResultDelegate replaced = std::exchange(_onClose, std::move(onClose));
  SafeInvoke(replaced, false);
  if (!_onClose) _onClose = [](bool) {};  // a pending request even without a callback

  if (_isShowing || _isWaitingForLoad) return;
  if (IsLoad()) {
    ShowLoaded();
    return;
  }
  if (!_isLoading && _lastLoadFailed && !ReloadsForRequestAfterFailedLoad()) {
    Finish(false);
    return;
  }
  _isWaitingForLoad = true;
  if (!ProcedureCreator::CreateRoutine(LoadAndShow(weak_from_this()))) {
    _isWaitingForLoad = false;
    Finish(false);
  }
}

engine::Routine AdInstance::LoadAndShow(std::weak_ptr<AdInstance> weakSelf) {
  if (auto self = weakSelf.lock()) self->StartLoad();
  // Named, not built inside the co_await: g++ 12 destroys a lambda made there twice, and this
  // one holds a weak pointer (each wait took one weak count too many, freeing the ad in use).
  std::function<bool()> loadEnded = [weakSelf] {
    auto self = weakSelf.lock();
    return !self || !self->_isLoading;
  };
  co_await engine::WaitUntil(std::move(loadEnded));
  auto self = weakSelf.lock();
  if (!self) co_return;
  self->_isWaitingForLoad = false;
  if (!self->_onClose) co_return;
  if (self->IsLoad()) {
    self->ShowLoaded();
  } else {
    // Showing with nothing loaded would leave the caller waiting for a notice that may never come.
    self->Finish(false);
  }
}

void AdInstance::StartLoad() {
  if (_isLoading) return;
  _isLoading = true;
  Load();
}

void AdInstance::ShowLoaded() {
  _isShowing = true;
  Show();
}

void AdInstance::OnLoaded() {
  _isLoading = false;
  _lastLoadFailed = false;
}

void AdInstance::OnFailedToLoad() {
  _isLoading = false;
  _lastLoadFailed = true;
}

void AdInstance::OnShown(bool success) {
  if (!_isShowing) return;
  _isShowing = false;
  Finish(success);
}

void AdInstance::Finish(bool success) {
  ResultDelegate onClose = std::exchange(_onClose, nullptr);
  SafeInvoke(onClose, success);
  StartLoad();
}

}  // namespace game
