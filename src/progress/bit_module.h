#pragma once
// Writes changed save bits one frame after the change, so any number of changes in a frame
// costs one write per bit. The frame wait runs on the scene's ProcedureCreator.
#include <memory>
#include <string>
#include <vector>

#include "src/progress/i_bit_module.h"

namespace game {

class BitModule : public IBitModule {
 public:
  BitModule() = default;
  BitModule(const BitModule&) = delete;
  BitModule& operator=(const BitModule&) = delete;

  void AddBit(std::shared_ptr<SaveBit> bit) override;
  void RegisterChangeBit(std::shared_ptr<SaveBit> bit) override;
  void SaveChangedBits() override;
  void SaveAllBits() override;
  std::weak_ptr<const void> Lifetime() const override { return _alive; }

  const std::vector<std::shared_ptr<SaveBit>>& bits() const { return _bits; }
  const std::vector<std::shared_ptr<SaveBit>>& changedBits() const { return _changedBits; }
  // Where the registered bits' loads moved the files they could not read, in registration order.
  std::vector<std::string> KeptCopies() const;

 private:
  std::vector<std::shared_ptr<SaveBit>> _bits;
  std::vector<std::shared_ptr<SaveBit>> _changedBits;
  // A scheduled write that outlives the module finds this expired and does nothing.
  std::shared_ptr<BitModule*> _alive = std::make_shared<BitModule*>(this);
};

}  // namespace game
