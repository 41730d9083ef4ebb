#include "src/progress/bit_module.h"

#include <algorithm>

#include "src/core/procedure_creator.h"

namespace game {
namespace {

bool Holds(const std::vector<std::shared_ptr<SaveBit>>& list, const std::shared_ptr<SaveBit>& bit) {
  return std::find(list.begin(), list.end(), bit) != list.end();
}

}  // namespace

void BitModule::AddBit(std::shared_ptr<SaveBit> bit) {
  if (bit && !Holds(_bits, bit)) _bits.push_back(std::move(bit));
}

void BitModule::RegisterChangeBit(std::shared_ptr<SaveBit> bit) {
  if (!bit) return;
  if (!Holds(_changedBits, bit)) _changedBits.push_back(std::move(bit));
  // Every change schedules a run; the first one of the frame writes, the others find the
  // list empty.
  std::weak_ptr<BitModule*> alive = _alive;
  ProcedureCreator::WaitForOneFrame([alive] {
    if (auto module = alive.lock()) (*module)->SaveChangedBits();
  });
}

void BitModule::SaveChangedBits() {
  // Taken first: a write never adds a change, but keep the loop safe if one ever does.
  std::vector<std::shared_ptr<SaveBit>> changed;
  changed.swap(_changedBits);
  for (const auto& bit : changed) bit->Save();
}

std::vector<std::string> BitModule::KeptCopies() const {
  std::vector<std::string> copies;
  for (const auto& bit : _bits) {
    if (!bit->keptCopy().empty()) copies.push_back(bit->keptCopy());
  }
  return copies;
}

void BitModule::SaveAllBits() {
  for (const auto& bit : _bits) bit->Save();
}

}  // namespace game
