#include "engine/core/handle.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {

using Slot = detail::ObjectSlot;

// Slot 0 is never handed out, so a default ObjectId is never alive.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
    detail::ObjectSlotTable::data = slots.data();
    detail::ObjectSlotTable::count = slots.size();
    // Room for every slot to be free at once, so destroying objects never allocates; this
    // grows only when the number of live objects reaches a new high.
    if (free.capacity() < slots.capacity()) free.reserve(slots.capacity());
  }
  slots[index].generation++;
  slots[index].alive = true;
  id_ = {index, slots[index].generation};
}

Object::~Object() {
  auto& slots = Slots();
  slots[id_.index].alive = false;
  FreeSlots().push_back(id_.index);
}

}  // namespace engine
