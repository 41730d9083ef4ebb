#pragma once
// A multicast event: subscribers are called in subscription order; raising an event nobody
// listens to does nothing. A subscriber may subscribe another one while the event runs; the
// new one is called from the next raise on. Clearing from inside a callback is not allowed.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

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
    size_t n = callbacks_.size();
    for (size_t i = 0; i < n && i < callbacks_.size(); ++i) callbacks_[i](args...);
  }
  bool empty() const { return callbacks_.empty(); }
  size_t size() const { return callbacks_.size(); }
  void Clear() { callbacks_.clear(); }

 private:
  std::vector<Callback> callbacks_;
};

}  // namespace engine
