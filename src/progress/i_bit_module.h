#pragma once
// The registry of save bits: owners register their bit once and report every change; the
// module writes each changed bit once, a frame after the change.
#include <memory>

#include "src/progress/save_bit.h"

namespace game {

class IBitModule {
 public:
  virtual ~IBitModule() = default;
  // A bit already registered is not added again.
  virtual void AddBit(std::shared_ptr<SaveBit> bit) = 0;
  // The bit is written one frame later, with the values it has then.
  virtual void RegisterChangeBit(std::shared_ptr<SaveBit> bit) = 0;
  virtual void SaveChangedBits() = 0;
  virtual void SaveAllBits() = 0;
  // Expires with the module, so that a holder outliving its composition can tell.
  virtual std::weak_ptr<const void> Lifetime() const = 0;
};

}  // namespace game
