#pragma once
// A multicast event: subscribers are called in subscription order; raising an event nobody
// listens to does nothing. A subscription made while the event runs is kept aside and joins
// after the raise, so the running callbacks never move; one removed while it runs is skipped
// from then on and dropped after the raise. A callback may destroy the event that raises it: the
// rest of that raise is skipped. Clearing from inside a callback is not allowed.
//
// Subscribe keeps the callback until Clear; Connect keeps it only as long as the returned
// Subscription, for subscribers that go before the event does.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/subscription.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  // A copy takes the callbacks but not the subscriptions, which stay with the original.
  Event(const Event& other) : core_(std::make_shared<Core>(other.core_->Copy())) {}
  Event& operator=(const Event& other) {
    if (this != &other) {
      core_->gone = true;
      core_ = std::make_shared<Core>(other.core_->Copy());
    }
    return *this;
  }
  ~Event() { core_->gone = true; }

  void Subscribe(Callback callback) { Add(std::move(callback)); }
  Event& operator+=(Callback callback) {
    Subscribe(std::move(callback));
    return *this;
  }
  [[nodiscard]] Subscription Connect(Callback callback) {
    const uint64_t id = Add(std::move(callback));
    if (id == 0) return Subscription();
    std::weak_ptr<Core> core = core_;
    return Subscription([core, id] {
      if (auto alive = core.lock()) alive->Remove(id);
    });
  }
  void Invoke(Args... args) {
    // Held for the whole raise: a callback may destroy this event, and the running callback
    // lives in the list.
    const std::shared_ptr<Core> held = core_;
    Core& core = *held;
    ++core.invoking;
    for (size_t i = 0; i < core.callbacks.size() && !core.gone; ++i) {
      if (!core.callbacks[i].removed) core.callbacks[i].callback(args...);
    }
    if (--core.invoking == 0) core.Settle();
  }
  bool empty() const { return size() == 0; }
  size_t size() const { return core_->callbacks.size() + core_->pending.size() - core_->removedWhileInvoking; }
  void Clear() {
    core_->callbacks.clear();
    core_->pending.clear();
    core_->removedWhileInvoking = 0;
  }

 private:
  struct Entry {
    uint64_t id;
    Callback callback;
    bool removed = false;  // while a raise runs; the callback itself may be the one running
  };
  // Shared with the subscriptions, so that one outliving the event finds it gone.
  struct Core {
    std::vector<Entry> callbacks;
    std::vector<Entry> pending;
    uint64_t nextId = 1;
    size_t removedWhileInvoking = 0;
    int invoking = 0;
    bool gone = false;  // the event that owned this was destroyed or assigned over

    void Remove(uint64_t id) {
      if (EraseFrom(pending, id)) return;
      for (size_t i = 0; i < callbacks.size(); ++i) {
        if (callbacks[i].id != id || callbacks[i].removed) continue;
        if (invoking > 0) {
          // The running loop indexes this list: mark the entry now, drop it after the raise.
          callbacks[i].removed = true;
          ++removedWhileInvoking;
        } else {
          callbacks.erase(callbacks.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
      }
    }
    void Settle() {
      if (removedWhileInvoking > 0) {
        std::erase_if(callbacks, [](const Entry& entry) { return entry.removed; });
        removedWhileInvoking = 0;
      }
      for (auto& entry : pending) callbacks.push_back(std::move(entry));
      pending.clear();
    }
    Core Copy() const {
      Core copy;
      for (const auto& entry : callbacks) {
        if (!entry.removed) copy.callbacks.push_back(entry);
      }
      for (const auto& entry : pending) copy.callbacks.push_back(entry);
      copy.nextId = nextId;
      return copy;
    }
    static bool EraseFrom(std::vector<Entry>& list, uint64_t id) {
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) {
          list.erase(it);
          return true;
        }
      }
      return false;
    }
  };

  uint64_t Add(Callback callback) {
    if (!callback) return 0;
    Core& core = *core_;
    const uint64_t id = core.nextId++;
    (core.invoking > 0 ? core.pending : core.callbacks).push_back({id, std::move(callback)});
    return id;
  }

  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine
