#pragma once
// One persisted member of a save bit: its name in the file and the field it lives in. A bit
// lists its members once, in file order, as `static constexpr auto Members()`; SaveBitOf reads
// that list for the copy in Load, the JSON it writes and the JSON it reads.
#include <variant>
#include <vector>

#include "src/progress/language.h"

namespace game {

// A list keeps its order; a set also never holds an id twice (repeats in a file are dropped).
enum class SaveListKind { List, Set };

template <class Bit>
struct SaveMember {
  const char* name;
  std::variant<int Bit::*, bool Bit::*, Language Bit::*, std::vector<int> Bit::*> field;
  SaveListKind listKind = SaveListKind::List;
};

}  // namespace game
