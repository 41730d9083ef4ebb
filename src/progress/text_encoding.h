#pragma once
// UTF-8 <-> UTF-16 for the save format, which scrambles 16-bit units. Malformed input never
// fails: every bad sequence and every unpaired surrogate becomes U+FFFD.
#include <string>
#include <string_view>

namespace game {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// Utf16ToUtf8 of Utf8ToUtf16(text) with unit i exclusive-or'ed with key[i % key.size()], in one
// pass and one allocation. `key` must be non-empty ASCII: a unit then keeps its kind (surrogate
// or not) and its UTF-8 length, so the result never needs a replacement of its own.
std::string XorUtf16Units(std::string_view text, std::string_view key);

}  // namespace game
