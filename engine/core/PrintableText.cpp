#include "engine/core/PrintableText.h"

#include <cstdint>

namespace Engine {
namespace {
// The length of the well-formed UTF-8 sequence at `at`, or 0 when the bytes there are not one
// (a stray continuation, an overlong form, a surrogate, past U+10FFFF, or cut short).
size_t SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else return 0;
    if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

bool IsControl(std::string_view sequence) {
    const auto lead = static_cast<uint8_t>(sequence[0]);
    if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F;
    return lead == 0xC2 && static_cast<uint8_t>(sequence[1]) < 0xA0; // U+0080 to U+009F
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    static const char* const digits = "0123456789abcdef";
    for (char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
}
} // namespace

std::string PrintableText(std::string_view text, size_t maxLength) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        if (out.size() >= maxLength) return out + " [" + std::to_string(text.size() - at) + " bytes more]";
        const size_t length = SequenceLength(text, at);
        const std::string_view sequence = text.substr(at, length ? length : 1);
        if (!length || IsControl(sequence)) AppendEscaped(out, sequence);
        else out += sequence;
        at += sequence.size();
    }
    return out;
}

} // namespace Engine
