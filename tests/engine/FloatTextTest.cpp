/*
 * Compares the engine's float writing and parsing with fixed answers and, where the library offers
 * it, with std::to_chars. ShortestText may use an exponent, ShortestFixedText never does, and
 * ParseWholeFloat has to read the result back to the very same value. The table covers the special
 * cases, the sweep samples the whole range of bit patterns.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Shortest takes the shorter of the plain and the exponent form: 1e+05 has five characters against
// six for 100000, so it wins. Fixed always writes the number out, which for 1e20f shows the value
// the float really holds, 100000002004087734272.
struct TextCase {
    float Value;
    const char* Shortest;
    const char* Fixed;
};

// Fixed answers, so the same expectations hold where the library has no float to_chars.
TEST(FloatText, WritesTheShortestFormThatReadsBack) {
    const TextCase cases[] = {
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {1.0f, "1", "1"},
        {0.1f, "0.1", "0.1"},
        {999.9f, "999.9", "999.9"},
        {-2.5f, "-2.5", "-2.5"},
        {100.0f, "100", "100"},
        {1e4f, "10000", "10000"}, // a tie goes to the fixed form
        {1e5f, "1e+05", "100000"},
        {1e7f, "1e+07", "10000000"},
        {1.5e9f, "1.5e+09", "1500000000"},
        {1e20f, "1e+20", "100000002004087734272"},
        {0.001f, "0.001", "0.001"},
        {0.0001f, "1e-04", "0.0001"},
        {1e-5f, "1e-05", "0.00001"},
        {3.4028235e38f, "3.4028235e+38", "340282346638528859811704183484516925440"},
        {1e-45f, "1e-45", "0.000000000000000000000000000000000000000000001"},
        {16777216.0f, "16777216", "16777216"},
        // Powers of two whose correctly rounded short form misses the narrow interval below them.
        {0x1p87f, "1.5474251e+26", "154742504910672534362390528"},
        {0x1p-96f, "1.2621775e-29", "0.000000000000000000000000000012621775"},
        {std::numeric_limits<float>::infinity(), "inf", "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf", "-inf"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Engine::ShortestText(c.Value), c.Shortest) << c.Shortest;
        EXPECT_EQ(Engine::ShortestFixedText(c.Value), c.Fixed) << c.Fixed;
    }
}

// Every 200003th bit pattern, against the standard library where it has float to_chars.
TEST(FloatText, MatchesTheStandardLibraryAcrossTheRange) {
#if defined(__cpp_lib_to_chars)
    int mismatches = 0;
    // The counter needs 64 bits. The last pattern tested is 4294864422; one more step in 32 bits
    // would wrap to 97129 and the loop would never end.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 200003) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float value;
        std::memcpy(&value, &pattern, sizeof value);
        // A NaN is unequal even to itself, so the read-back comparison would report each one as a
        // mismatch.
        if (std::isnan(value)) continue;
        char buffer[64];
        const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
        const std::string expected(buffer, shortest.ptr);
        // Writes over the same buffer, so the shortest text had to be copied out first. The 64
        // characters are ample: the largest float takes 39 digits.
        const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        const std::string expectedFixed(buffer, fixed.ptr);
        float back = 0;
        const bool parsed = Engine::ParseWholeFloat(expected, back);
        if (Engine::ShortestText(value) != expected || Engine::ShortestFixedText(value) != expectedFixed || !parsed || back != value) {
            // Only the first five mismatches are printed, but all are counted for the check at the
            // end.
            if (++mismatches <= 5) ADD_FAILURE() << "bits " << std::hex << pattern << ": " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
#else
    GTEST_SKIP() << "no float to_chars in this library to compare with";
#endif
}

TEST(FloatText, ParsesOnlyWhatFromCharsAccepts) {
    struct ParseCase {
        const char* Text;
        bool Accepted;
        float Value;
    };
    // The whole text must be a number. In 0x10, 1e and 1.5.2 a valid number comes first and the
    // rest is left over, so they are refused, as is 1e60, which is too large for a float.
    const ParseCase cases[] = {
        {"1.5", true, 1.5f},
        {"-0.25", true, -0.25f},
        {"1e3", true, 1000.0f},
        {".5", true, 0.5f},
        {"inf", true, INFINITY},
        {"", false, 0},
        {" 1", false, 0},
        {"+1", false, 0},
        {"1 ", false, 0},
        {"0x10", false, 0},
        {"-0x1p3", false, 0},
        {"1e", false, 0},
        {"abc", false, 0},
        {"1e60", false, 0},
        {"-", false, 0},
        {"1.5.2", false, 0},
    };
    for (const ParseCase& c : cases) {
        // A marker that no row expects as its result: a refused text must leave the caller's
        // variable as it was.
        float value = 42.0f;
        EXPECT_EQ(Engine::ParseWholeFloat(c.Text, value), c.Accepted) << '"' << c.Text << '"';
        EXPECT_EQ(value, c.Accepted ? c.Value : 42.0f) << '"' << c.Text << '"';
    }
}

} // namespace
