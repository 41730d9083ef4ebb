#pragma once
// A multicast event: subscribers are called in subscription order; raising an event nobody
// listens to does nothing. A subscription made while the event runs is kept aside and joins
// after the raise, so the running callbacks never move. Clearing from inside a callback is not
// allowed.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  void Subscribe(Callback callback) {
    if (!callback) return;
    (invoking_ > 0 ? pending_ : callbacks_).push_back(std::move(callback));
  }
  Event& operator+=(Callback callback) {
    Subscribe(std::move(callback));
    return *this;
  }
  void Invoke(Args... args) {
    ++invoking_;
    for (size_t i = 0; i < callbacks_.size(); ++i) callbacks_[i](args...);
    if (--invoking_ == 0 && !pending_.empty()) {
      for (auto& callback : pending_) callbacks_.push_back(std::move(callback));
      pending_.clear();
    }
  }
  bool empty() const { return callbacks_.empty() && pending_.empty(); }
  size_t size() const { return callbacks_.size() + pending_.size(); }
  void Clear() {
    callbacks_.clear();
    pending_.clear();
  }

 private:
  std::vector<Callback> callbacks_;
  std::vector<Callback> pending_;
  int invoking_ = 0;
};

}  // namespace engine
