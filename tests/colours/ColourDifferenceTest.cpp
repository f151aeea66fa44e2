#include <gtest/gtest.h>

#include <vector>

#include "puzzle/colours/ColourDifference.h"
#include "puzzle/colours/ColourSymbols.h"
#include "puzzle/colours/Palette.h"

namespace {
using ColourDifference::Lab;

Engine::Color PaletteColour(int id) {
    Engine::Color colour;
    EXPECT_TRUE(Engine::Color::TryParseHtml(Palette::COLOURS[static_cast<size_t>(id)], colour));
    return colour;
}

// Pairs of the reference data of Sharma, Wu and Dalal (2005), with their differences: a blue
// pair near the hue where the rotation term matters, grey against a near-grey, hues either side
// of zero chroma's convention, and a large difference.
TEST(ColourDifferenceTest, MatchesTheReferencePairs) {
    struct Pair {
        Lab First, Second;
        double DeltaE;
    };
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Pair& pair : pairs) {
        EXPECT_NEAR(ColourDifference::DeltaE2000(pair.First, pair.Second), pair.DeltaE, 1e-4) << pair.DeltaE;
        EXPECT_NEAR(ColourDifference::DeltaE2000(pair.Second, pair.First), pair.DeltaE, 1e-4) << pair.DeltaE << " reversed";
    }
    // sRGB white and black are L 100 and 0, with no chroma.
    const Lab white = ColourDifference::ToLab(Engine::Color::White()), black = ColourDifference::ToLab({0, 0, 0, 1});
    EXPECT_NEAR(white.L, 100, 1e-3);
    EXPECT_NEAR(white.a, 0, 1e-3);
    EXPECT_NEAR(white.b, 0, 1e-3);
    EXPECT_NEAR(black.L, 0, 1e-9);
}

// The palette's close pairs as the players see them.
TEST(ColourDifferenceTest, ThePalettesLookAlikePairs) {
    struct Pair {
        int First, Second;
        double DeltaE;
    };
    const Pair pairs[] = {{0, 9, 6.2}, {2, 4, 8.3}, {6, 7, 12.6}};
    for (const Pair& pair : pairs)
        EXPECT_NEAR(ColourDifference::DeltaE2000(PaletteColour(pair.First), PaletteColour(pair.Second)), pair.DeltaE, 0.05)
            << Palette::COLOURS[static_cast<size_t>(pair.First)] << " and " << Palette::COLOURS[static_cast<size_t>(pair.Second)];
    for (int other : {2, 4}) {
        const double teal = ColourDifference::DeltaE2000(PaletteColour(11), PaletteColour(other));
        EXPECT_GE(teal, 11.65);
        EXPECT_LE(teal, 12.05);
    }
}

TEST(ColourDifferenceTest, TheSymbolsAreWorthOfferingForLookAlikesOrManyColours) {
    struct Case {
        const char* Name;
        std::vector<int> Colours;
        bool Worth;
    };
    const Case cases[] = {
        {"periwinkle and blue (6.2)", {0, 9}, true},
        {"mint and green (8.3) among others", {5, 2, 8, 4}, true},
        {"pink and red (12.6)", {6, 7}, false},
        {"seven colours, none closer than 10", {1, 3, 5, 6, 8, 10, 11}, false},
        {"eight colours", {1, 3, 5, 6, 8, 10, 11, 0}, true},
        {"one colour", {3}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ColourSymbols::WorthOffering(c.Colours), c.Worth) << c.Name;
}
} // namespace
