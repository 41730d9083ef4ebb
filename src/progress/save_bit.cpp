/*
 * Writes a bit as JSON under a file name derived from its class name.
 */
#include "src/progress/save_bit.h"

#include "src/progress/file_utils.h"
#include "src/progress/json_utils.h"

namespace game {

void SaveBit::Save() const { FileUtils::Save(JsonUtils::ToJson(*this), _fileName); }

// "game::LevelProgressBit" gives "levelprogress_savedata", so renaming a class changes the file it
// is stored in.
std::string SaveBit::FileNameFor(std::string_view className) {
  if (size_t colon = className.rfind("::"); colon != std::string_view::npos) {
    className.remove_prefix(colon + 2);
  }
  std::string lower(className);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // One left-to-right pass: what a removal joins together is not removed again.
  std::string name;
  // For "bibitt" the middle "bit" is skipped and the outer letters join to "bit", which stays.
  for (size_t i = 0; i < lower.size();) {
    if (lower.compare(i, 3, "bit") == 0) {
      i += 3;
    } else {
      name.push_back(lower[i++]);
    }
  }
  return name + "_savedata";
}


}  // namespace game
