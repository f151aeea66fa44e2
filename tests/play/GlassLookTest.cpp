#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "play/PlayFixture.h"
#include "puzzle/colours/ColourDifference.h"
#include "support/OffscreenView.h"

// The empty glass of every tube slot, as the renderer draws it over each theme, against each liquid
// as drawn in the same glass. With TINTROVE_GLASS_SHOTS set to a folder, the pictures are written
// there too.
namespace {
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr double LEAST_DIFFERENCE = 15;
// Pixels across a layer slot's middle, clear of the art's highlight stripes.
constexpr int SAMPLE_DX[] = {-10, 0, 10};
const Tube EMPTY_TUBE{-1, -1, -1, -1};

class GlassLookTest : public PlayControllerTest, protected OffscreenView {
protected:
    void SetUp() override {
        PlayControllerTest::SetUp();
        Platform->Screen = {float(WIDTH), float(HEIGHT)};
        ASSERT_TRUE(OpenView(WIDTH, HEIGHT));
    }
    void TearDown() override {
        CloseView();
        PlayControllerTest::TearDown();
    }
    void Render(const std::string& shot) {
        Frames(2);
        RenderView();
        SaveViewIfAsked("TINTROVE_GLASS_SHOTS", shot);
    }
    // The pixels across the middle of each layer slot of a tube.
    std::vector<SDL_Color> SlotPixels(int slot, int layers = TubeRules::CAPACITY) {
        std::vector<SDL_Color> pixels;
        for (int layer = 0; layer < layers; ++layer) {
            Engine::Vector2 centre = Engine::Canvas::WorldToScreen(Slot(slot).ImageWaters[static_cast<size_t>(layer)]->Transform().WorldCenter());
            for (int dx : SAMPLE_DX) pixels.push_back(Target->PixelAt(int(centre.x) + dx, int(centre.y)));
        }
        return pixels;
    }
    static ColourDifference::Lab LabOf(SDL_Color pixel) { return ColourDifference::ToLab({pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, 1}); }
};

// Every empty slot of the fifteen, on every theme and tube skin, is at least 15 apart from every
// liquid: a single layer at the bottom of a tube never melts into its glass.
TEST_F(GlassLookTest, EveryLiquidStandsOutOfTheEmptyGlassOnEveryTheme) {
    StartAt(120);
    std::vector<Tube> liquids, empty(PlayController::SLOT_COUNT, EMPTY_TUBE);
    for (int colour = 0; colour < 12; ++colour) liquids.push_back({colour, colour, colour, -1});
    for (int theme = 0; theme < PrefabController::SKIN_COUNT; ++theme)
        for (int skin = 0; skin < PrefabController::SKIN_COUNT; ++skin) {
            Data().DefaultTheme = theme;
            Data().DefaultTube = skin;
            Play()->RefreshThemes();
            const std::string name = "theme_" + std::to_string(theme) + "_skin_" + std::to_string(skin);
            ShowBoard(liquids);
            Render(name + "_liquids");
            std::vector<std::vector<ColourDifference::Lab>> drawn(12);
            for (int colour = 0; colour < 12; ++colour)
                for (SDL_Color pixel : SlotPixels(colour, 3)) drawn[static_cast<size_t>(colour)].push_back(LabOf(pixel));
            ShowBoard(empty);
            Render(name + "_empty");
            double least = 1e9;
            int leastColour = -1, leastSlot = -1;
            for (int slot = 0; slot < PlayController::SLOT_COUNT; ++slot)
                for (SDL_Color pixel : SlotPixels(slot)) {
                    const ColourDifference::Lab glass = LabOf(pixel);
                    for (int colour = 0; colour < 12; ++colour)
                        for (const ColourDifference::Lab& liquid : drawn[static_cast<size_t>(colour)]) {
                            const double difference = ColourDifference::DeltaE2000(glass, liquid);
                            if (difference < least) {
                                least = difference;
                                leastColour = colour;
                                leastSlot = slot;
                            }
                        }
                }
            EXPECT_GE(least, LEAST_DIFFERENCE) << name << ": colour " << leastColour << " against the empty slot " << leastSlot;
        }
}
} // namespace
