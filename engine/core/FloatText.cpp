#include "engine/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {
namespace {

// D[0].D[1...] x 10^Exponent, with no trailing zeros in Digits.
struct Decimal {
    std::string Digits;
    int Exponent = 0;
};

bool ReadsBack(const Decimal& decimal, float value) {
    const std::string text = decimal.Digits + "e" + std::to_string(decimal.Exponent - int(decimal.Digits.size()) + 1);
    return std::strtof(text.c_str(), nullptr) == value;
}

Decimal Normalised(std::string digits, int exponent) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, exponent};
}

// The p-digit neighbour of a decimal (one unit in its last place up or down).
Decimal Neighbour(const Decimal& decimal, std::size_t precision, int step) {
    std::string digits = decimal.Digits;
    digits.resize(precision, '0');
    long long mantissa = std::atoll(digits.c_str()) + step;
    int exponent = decimal.Exponent;
    std::string text = std::to_string(mantissa);
    if (text.size() > precision) ++exponent;      // 99.. + 1 = 100..
    else if (text.size() < precision) --exponent; // 100.. - 1 = 99..
    return Normalised(text, exponent);
}

// The shortest digits that read back as the positive finite value, closest to it.
Decimal Shortest(float value) {
    for (int precision = 1; precision <= 9; ++precision) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, double(value));
        std::string text(buffer);
        const std::size_t e = text.find('e');
        std::string digits;
        for (std::size_t i = 0; i < e; ++i)
            if (text[i] != '.') digits += text[i];
        Decimal rounded = Normalised(digits, std::atoi(text.c_str() + e + 1));
        if (ReadsBack(rounded, value)) return rounded;
        // Below a power of two the rounding interval is lopsided: the correctly rounded
        // candidate can miss it while the one on the other side still lands inside.
        for (int step : {-1, 1}) {
            Decimal other = Neighbour(rounded, std::size_t(precision), step);
            if (ReadsBack(other, value)) return other;
        }
    }
    return {"0", 0}; // unreachable: nine digits always read back
}

std::string FixedForm(const Decimal& decimal, float value) {
    const int count = int(decimal.Digits.size());
    if (decimal.Exponent >= count - 1) {
        // An integer, written out to its exact digits.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", double(value));
        return buffer;
    }
    if (decimal.Exponent >= 0) return decimal.Digits.substr(0, decimal.Exponent + 1) + "." + decimal.Digits.substr(decimal.Exponent + 1);
    return "0." + std::string(std::size_t(-decimal.Exponent - 1), '0') + decimal.Digits;
}

std::string ExponentForm(const Decimal& decimal) {
    std::string text = decimal.Digits.substr(0, 1);
    if (decimal.Digits.size() > 1) text += "." + decimal.Digits.substr(1);
    const int magnitude = std::abs(decimal.Exponent);
    text += decimal.Exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

std::string Special(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return std::signbit(value) ? "-inf" : "inf";
    return std::signbit(value) ? "-0" : "0";
}

} // namespace

std::string ShortestText(float value) {
    if (!std::isfinite(value) || value == 0) return Special(value);
    const Decimal decimal = Shortest(std::fabs(value));
    std::string fixed = FixedForm(decimal, std::fabs(value));
    std::string exponent = ExponentForm(decimal);
    return (std::signbit(value) ? "-" : "") + (fixed.size() <= exponent.size() ? fixed : exponent);
}

std::string ShortestFixedText(float value) {
    if (!std::isfinite(value) || value == 0) return Special(value);
    return (std::signbit(value) ? "-" : "") + FixedForm(Shortest(std::fabs(value)), std::fabs(value));
}

bool ParseWholeFloat(std::string_view text, float& value) {
    // from_chars takes no leading space, no '+', and no hexadecimal without being asked.
    if (text.empty() || text.size() > 256) return false;
    std::string_view body = text.substr(text[0] == '-' ? 1 : 0);
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.' || std::isalpha(static_cast<unsigned char>(body[0]))))
        return false;
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return false;
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return false; // out of range
    value = parsed;
    return true;
}

} // namespace Engine
