#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Float to text and back with the exact results of std::to_chars / std::from_chars, which the
// web build's library (libc++ 13) lacks for floating point. The saved record depends on them
// being byte-identical on every build.

// The shortest text that reads back as the value, in fixed or exponent form, whichever is
// shorter (fixed on a tie): std::to_chars(first, last, value).
std::string ShortestText(float value);
// The shortest fixed-form text that reads back as the value:
// std::to_chars(first, last, value, std::chars_format::fixed).
std::string ShortestFixedText(float value);
// std::from_chars(first, last, value) that must consume the whole text; value is left
// untouched on failure.
bool ParseWholeFloat(std::string_view text, float& value);

} // namespace Engine
