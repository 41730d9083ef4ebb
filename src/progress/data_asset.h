#pragma once
// Base of every asset of the static-data bundle. Assets are looked up by their exact type.
#include <string>

namespace game {

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  std::string name;
};

}  // namespace game
