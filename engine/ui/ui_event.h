#pragma once
// A multicast callback list for interface widgets (value changed, end edit). Listeners are
// called in the order they were added; empty callables are skipped.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    // A copy, so a listener may add or remove listeners while being called.
    std::vector<Listener> current = listeners_;
    for (const auto& l : current) {
      if (l) l(args...);
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
