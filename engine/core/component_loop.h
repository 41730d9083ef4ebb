#pragma once
// The components the frame loop calls, in creation order, with bit sets that let the walks skip
// everything with nothing to do this frame. Engine-internal.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentLoop {
 public:
  void Register(Component* component);
  void Unregister(Component* component);
  // The component may have become active and enabled: the loop walks it again.
  void MarkLive(Component* component);
  // A component with nothing to do for a while (an idle particle system) leaves the Update walk
  // until woken. Waking a class without an Update of its own does nothing.
  void SleepUpdate(Component* component);
  void WakeUpdate(Component* component);

  // Start of every live component that has not started; those registered during the walk wait
  // for the next one. Returns how many started.
  size_t RunStart();
  void RunUpdate();
  void RunLateUpdate();
  // Closes up the entries of destroyed components once they are a good share of the list.
  void Compact();

  void Reset();

 private:
  // Calls visit(i) for each component index that is live and in `also`, in list order. The
  // bits are read afresh after every call, so a component woken earlier in the same walk is
  // met; components registered during the walk wait for the next one.
  template <class Visit>
  void Walk(const std::vector<uint64_t>& also, Visit&& visit);
  // Calls Callback of each started, live component in `bits`; a template, so that the call is
  // an ordinary virtual one.
  template <void (Component::*Callback)()>
  void RunEach(const std::vector<uint64_t>& bits);
  bool Listed(const Component* component) const;
  static void SetBit(std::vector<uint64_t>& bits, size_t index, bool on);
  void CloseHoles();

  std::vector<Component*> components_;
  // Bits over components_: `live_` holds every component that may be active and enabled (set on
  // every change that can make one so, cleared when a walk finds it is not), `unstarted_` those
  // whose Start has not run, `updates_` and `lateUpdates_` those whose class has the callback
  // (less those asleep). Pooled and inactive components, and those with nothing to do, cost
  // the walks nothing.
  std::vector<uint64_t> live_;
  std::vector<uint64_t> unstarted_;
  std::vector<uint64_t> updates_;
  std::vector<uint64_t> lateUpdates_;
  // Entries of destroyed components left as null until CloseHoles.
  size_t holes_ = 0;
};

}  // namespace engine
