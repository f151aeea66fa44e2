/*
 * Parses HTML hex colours, checking the whole text before the result is written.
 */
#include "engine/core/Math.h"

#include <cctype>
#include <cstdlib>

namespace Engine {

bool Color::TryParseHtml(const std::string& text, Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    // Two hex digits map onto 0 to 1: "80" is 128, which gives 128 / 255, about 0.502.
    auto channel = [&](size_t at) { return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    color = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return true;
}

} // namespace Engine
