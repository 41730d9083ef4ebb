#include "src/progress/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/core/utf8.h"

namespace game {
namespace {

size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Writes the UTF-8 of `c` (at most four bytes) at `out`; returns the end.
char* PutUtf8(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Output buffers are sized for the worst case up front and cut to length at the end, so the
// loops write bytes instead of growing strings. A text byte becomes at most three bytes (a lone
// bad byte turns into U+FFFD); a UTF-16 unit also at most three.
constexpr size_t kMaxGrowth = 3;

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    const char32_t value = engine::NextCodePoint(text, i);
    if (value >= 0x10000) {
      const char32_t c = value - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(value));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out(text.size() * kMaxGrowth, '\0');
  char* end = out.data();
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = engine::kReplacementCharacter;
    }
    end = PutUtf8(end, c);
  }
  out.resize(static_cast<size_t>(end - out.data()));
  return out;
}

std::string XorUtf16Units(std::string_view text, std::string_view key) {
  // The key repeated far enough that the eight key units from any position are contiguous, so
  // runs of ASCII (one unit per byte) are scrambled eight bytes at a time. Longer keys than the
  // buffer takes go unit by unit.
  constexpr size_t kBlock = sizeof(uint64_t);
  std::array<char, 64 + kBlock> wideKey{};
  const bool byBlocks = key.size() + kBlock <= wideKey.size();
  for (size_t j = 0; byBlocks && j < key.size() + kBlock; ++j) wideKey[j] = key[j % key.size()];

  // A scrambled code point has the UTF-8 length of the original, so the output is as long as
  // the text unless a bad sequence shorter than three bytes becomes U+FFFD. The buffer always
  // has room for the rest of the text at one byte per byte; only such a replacement grows it.
  std::string out(text.size(), '\0');
  size_t used = 0;
  size_t k = 0;  // the key position of the next unit
  const auto nextKey = [&]() -> char32_t {
    const auto unit = static_cast<uint8_t>(key[k]);
    if (++k == key.size()) k = 0;
    return unit;
  };
  for (size_t i = 0; i < text.size();) {
    uint64_t block = 0;
    const bool whole = byBlocks && i + kBlock <= text.size();
    if (whole) std::memcpy(&block, text.data() + i, kBlock);
    if (whole && (block & 0x8080808080808080u) == 0) {
      uint64_t mask = 0;
      std::memcpy(&mask, wideKey.data() + k, kBlock);
      block ^= mask;
      std::memcpy(out.data() + used, &block, kBlock);
      used += kBlock;
      i += kBlock;
      k = (k + kBlock) % key.size();
      continue;
    }
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0x80) {
      out[used++] = static_cast<char>(lead ^ nextKey());
      ++i;
      continue;
    }
    char32_t c = engine::NextCodePoint(text, i);
    if (c >= 0x10000) {
      // Both halves of the pair meet their own key unit; they stay a pair.
      char32_t high = 0xD800 + ((c - 0x10000) >> 10);
      char32_t low = 0xDC00 + ((c - 0x10000) & 0x3FF);
      high ^= nextKey();
      low ^= nextKey();
      c = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    } else {
      c ^= nextKey();
    }
    const size_t need = used + Utf8Length(c) + (text.size() - i);
    if (need > out.size()) out.resize(std::max(need, out.size() + out.size() / 2));
    used = static_cast<size_t>(PutUtf8(out.data() + used, c) - out.data());
  }
  out.resize(used);
  return out;
}

}  // namespace game
