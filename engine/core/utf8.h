#pragma once
// Reading UTF-8 one code point at a time, for code that draws or measures text.
#include <cstddef>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at text[at], moving `at` past it. A malformed sequence reads as one
// replacement character and resumes at the byte that broke it, so any input ends in order.
// `at` must be below text.size().
char32_t NextCodePoint(std::string_view text, size_t& at);

}  // namespace engine
