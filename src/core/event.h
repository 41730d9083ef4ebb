#pragma once
// A multicast event: subscribers are called in subscription order. Raising an event nobody
// listens to does nothing.
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  void Subscribe(Callback callback) {
    if (callback) callbacks_.push_back(std::move(callback));
  }
  Event& operator+=(Callback callback) {
    Subscribe(std::move(callback));
    return *this;
  }
  void Invoke(Args... args) const {
    // By index: a subscriber may subscribe another one while we run.
    for (size_t i = 0; i < callbacks_.size(); ++i) callbacks_[i](args...);
  }
  bool empty() const { return callbacks_.empty(); }
  size_t size() const { return callbacks_.size(); }
  void Clear() { callbacks_.clear(); }

 private:
  std::vector<Callback> callbacks_;
};

}  // namespace game
