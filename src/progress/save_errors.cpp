#include "src/progress/save_errors.h"

namespace game {

void SaveErrors::Record(const std::string& why) {
  if (_count++ == 0) _first = why;
}

void SaveErrors::Reset() {
  _count = 0;
  _first.clear();
}

}  // namespace game
