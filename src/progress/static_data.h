#pragma once
// A static-data asset that carries an id (a world, a language).
#include "src/progress/data_asset.h"

namespace game {

class StaticData : public DataAsset {
 public:
  int id = 0;
};

}  // namespace game
