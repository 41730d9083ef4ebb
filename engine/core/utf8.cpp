#include "engine/core/utf8.h"

#include <cstdint>

namespace engine {

char32_t NextCodePoint(std::string_view text, size_t& at) {
  const auto lead = static_cast<uint8_t>(text[at++]);
  if (lead < 0x80) return lead;
  size_t length = 0;
  char32_t c = 0, minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacementCharacter;
  }
  for (size_t taken = 1; taken < length; ++taken, ++at) {
    if (at >= text.size()) return kReplacementCharacter;
    const auto next = static_cast<uint8_t>(text[at]);
    if ((next & 0xC0) != 0x80) return kReplacementCharacter;
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past the last plane.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacementCharacter;
  return c;
}

}  // namespace engine
