#pragma once
// UTF-8 <-> UTF-16 for the save format, which scrambles 16-bit units. Malformed input never
// fails: every bad sequence and every unpaired surrogate becomes U+FFFD.
#include <string>
#include <string_view>

namespace game {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace game
