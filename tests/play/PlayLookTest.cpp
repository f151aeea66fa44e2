#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/ui/Canvas.h"
#include "play/PlayFixture.h"
#include "puzzle/BoardCoach.h"
#include "puzzle/colours/ColourSymbols.h"
#include "puzzle/colours/Palette.h"
#include "puzzle/TubeTemplate.h"
#include "support/ColourVision.h"
#include "support/OffscreenView.h"
#include "support/WorldRects.h"

// The play screen drawn by the real renderer at 540 x 960. With TINTROVE_SYMBOL_SHOTS set to a folder,
// the pictures are also written there, as drawn and as seen with protanopia and deuteranopia.
namespace {
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// Pixels around a layer's centre that hold its symbol (drawn about 20 pixels wide).
constexpr int MASK_HALF = 13;
constexpr int PLAIN_DX = 15;
const Tube EMPTY_TUBE{-1, -1, -1, -1};

class PlayLookTest : public PlayControllerTest, protected OffscreenView {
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

    void Deal(const std::vector<Tube>& board) {
        ShowBoard(board);
        Frames(2);
    }
    void Render(const std::string& shot) {
        RenderView();
        const std::filesystem::path dir = SaveViewIfAsked("TINTROVE_SYMBOL_SHOTS", shot);
        if (dir.empty()) return;
        EXPECT_TRUE(ColourVision::SaveSimulatedPng(Target->Surface(), ColourVision::Kind::Deuteranopia, (dir / (shot + "_deuteranopia.png")).string()));
        EXPECT_TRUE(ColourVision::SaveSimulatedPng(Target->Surface(), ColourVision::Kind::Protanopia, (dir / (shot + "_protanopia.png")).string()));
    }
    Engine::Vector2 PixelOf(Engine::Vector2 world) const { return Engine::Canvas::WorldToScreen(world); }
    SDL_Color PixelAt(Engine::Vector2 pixel, int dx = 0, int dy = 0) const {
        return Target->PixelAt(int(pixel.x) + dx, int(pixel.y) + dy);
    }
    SDL_Color Expected(int colour) {
        const Engine::Color& c = Play()->GameColors[static_cast<size_t>(colour)];
        return {Uint8(std::lround(c.r * 255)), Uint8(std::lround(c.g * 255)), Uint8(std::lround(c.b * 255)), 255};
    }
    static bool Same(SDL_Color a, SDL_Color b, int tolerance = 0) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // A pixel of the same layer right of where its symbol goes, under the same glass of the tube
    // art: the layer's colour as drawn.
    SDL_Color Plain(Engine::Vector2 centre) const { return PixelAt(centre, PLAIN_DX, 0); }
    Engine::Vector2 LayerCentre(int slot, int layer) {
        return Slot(slot).ImageWaters[static_cast<size_t>(layer)]->Transform().WorldCenter();
    }
};

// The relative luminance of WCAG 2.
double Luminance(SDL_Color colour) {
    return 0.2126 * ColourVision::ToLinear(colour.r) + 0.7152 * ColourVision::ToLinear(colour.g) + 0.0722 * ColourVision::ToLinear(colour.b);
}

// The symbol's dark ink (its outline aside): well darker than the layer it is drawn on.
bool IsInk(SDL_Color pixel, SDL_Color layer) { return Luminance(pixel) < 0.5 * Luminance(layer); }

// Three tubes holding every colour once in each slot position.
const std::vector<Tube> EVERY_COLOUR{{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, EMPTY_TUBE};

TEST_F(PlayLookTest, WithTheOptionOffEveryLayerCentreIsItsPlainColour) {
    StartAt(25);
    Frames(2);
    Render("symbols_off");
    int probed = 0;
    for (int slot = 0; slot < PlayController::SLOT_COUNT; ++slot) {
        if (!Shown(slot)) continue;
        for (int layer = 0; layer < TubeRules::GetCurrentSize(Board().At(slot)); ++layer) {
            Engine::Vector2 centre = PixelOf(LayerCentre(slot, layer));
            SDL_Color seen = PixelAt(centre);
            EXPECT_TRUE(Same(seen, Plain(centre))) << "slot " << slot << " layer " << layer;
            // The glass of the art over the cavity tints it a little.
            EXPECT_TRUE(Same(seen, Expected(Board().At(slot)[static_cast<size_t>(layer)]), 40))
                << "slot " << slot << " layer " << layer << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
            ++probed;
        }
    }
    EXPECT_GE(probed, 20);
}

TEST_F(PlayLookTest, EachColourHasASymbolOfItsOwnInsideItsSlot) {
    ColourSymbols::Set(true);
    StartAt(25);
    Deal(EVERY_COLOUR);
    Render("symbols_on");
    std::vector<std::vector<bool>> masks;
    for (int colour = 0; colour < ColourSymbols::COUNT; ++colour) {
        int slot = colour / 4, layer = colour % 4;
        Engine::Vector2 centre = PixelOf(LayerCentre(slot, layer));
        std::vector<bool> mask;
        int inked = 0;
        for (int dy = -MASK_HALF; dy < MASK_HALF; ++dy)
            for (int dx = -MASK_HALF; dx < MASK_HALF; ++dx) {
                bool ink = IsInk(PixelAt(centre, dx, dy), Plain(centre));
                mask.push_back(ink);
                inked += ink;
                // Nothing of the symbol near the box's edge: it is drawn small enough to stay in the slot.
                if (std::abs(dx) >= MASK_HALF - 2 || std::abs(dy) >= MASK_HALF - 2) {
                    EXPECT_FALSE(ink) << "colour " << colour;
                }
            }
        EXPECT_GT(inked, 40) << "colour " << colour << " shows no symbol";
        EXPECT_TRUE(Same(Plain(centre), Expected(colour), 40)) << "colour " << colour;
        masks.push_back(mask);
    }
    for (size_t a = 0; a < masks.size(); ++a)
        for (size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0, either = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) {
                differ += masks[a][i] != masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            EXPECT_GE(differ * 5, either) << "symbols " << a << " and " << b << " differ in " << differ << " of " << either << " pixels";
        }
}

// Dark ink in a light outline: on every colour, light or dark, what touches the symbol's ink (the
// pixels up to two away) stands out from it as strongly as text must from its ground (4.5 : 1).
TEST_F(PlayLookTest, EverySymbolsInkIsRingedByAContrastingOutline) {
    ColourSymbols::Set(true);
    StartAt(25);
    Deal(EVERY_COLOUR);
    Render("symbols_outline");
    constexpr int SIDE = 2 * MASK_HALF, RING = 2;
    for (int colour = 0; colour < ColourSymbols::COUNT; ++colour) {
        const Engine::Vector2 centre = PixelOf(LayerCentre(colour / 4, colour % 4));
        auto at = [&](int x, int y) { return PixelAt(centre, x - MASK_HALF, y - MASK_HALF); };
        auto ink = [&](int x, int y) { return x >= 0 && y >= 0 && x < SIDE && y < SIDE && IsInk(at(x, y), Plain(centre)); };
        double inkLight = 0, ringLight = 0;
        int inked = 0, ringed = 0;
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                if (ink(x, y)) {
                    inkLight += Luminance(at(x, y));
                    ++inked;
                    continue;
                }
                bool touches = false;
                for (int dy = -RING; dy <= RING && !touches; ++dy)
                    for (int dx = -RING; dx <= RING && !touches; ++dx) touches = ink(x + dx, y + dy);
                if (!touches) continue;
                ringLight += Luminance(at(x, y));
                ++ringed;
            }
        ASSERT_GT(inked, 20) << "colour " << colour;
        const double inkMean = inkLight / inked, ringMean = ringLight / ringed;
        EXPECT_GE((std::max(inkMean, ringMean) + 0.05) / (std::min(inkMean, ringMean) + 0.05), 4.5)
            << "colour " << colour << " (" << Palette::COLOURS[static_cast<size_t>(colour)] << ")";
    }
}

TEST_F(PlayLookTest, TheSymbolsTurnWithTheTiltedCopyAndStayInTheirSlots) {
    ColourSymbols::Set(true);
    StartAt(25);
    Deal(EVERY_COLOUR);
    TapTube(0);
    Seconds(0.3f);
    TapTube(3);
    Seconds(0.5f); // tilted to pour
    BottleTemp& copy = *Play()->BottleTemp;
    float tilt = copy.RectContent->WorldRotationZ();
    ASSERT_GT(std::abs(tilt), 30) << "the copy should be tilted by now";
    Render("symbols_tilted");
    int drawn = 0;
    for (size_t i = 0; i < copy.ImageGlyphs.size(); ++i) {
        Engine::Image& glyph = *copy.ImageGlyphs[i];
        if (!glyph.GetGameObject().ActiveSelf()) continue;
        ++drawn;
        EXPECT_NEAR(glyph.Transform().WorldRotationZ(), tilt, 0.01f) << "slot " << i;
        // The middle of the slot in the tilted tube: the layer's top edge, half a layer down, in the
        // tube's own (tilted) space.
        const Engine::RectTransform& layer = copy.ImageWaters[i]->Transform();
        Engine::Vector3 top = layer.LocalPosition();
        Engine::Vector2 expected =
            layer.Parent()->WorldMatrix().Apply(Engine::Vector2{top.x, top.y - TubeTemplate::LAYER_HEIGHT / 2});
        Engine::Vector2 centre = glyph.Transform().WorldCenter();
        EXPECT_NEAR(centre.x, expected.x, 1e-3f) << "slot " << i;
        EXPECT_NEAR(centre.y, expected.y, 1e-3f) << "slot " << i;
        EXPECT_EQ(glyph.Sprite, ColourSymbols::Sprite(copy.Drawn()[i])) << "slot " << i;
    }
    EXPECT_EQ(drawn, 4);
}
TEST_F(PlayLookTest, TheStuckNoticeRestsBetweenTheControlsAndAFullBoard) {
    ColourSymbols::Set(true);
    StartAt(25);
    Deal(FullStuckBoard());
    BoardCoach& coach = *Ui().Coach;
    ASSERT_TRUE(coach.Notice->ActiveSelf());
    Seconds(BoardCoach::SLIDE_SECONDS + 0.1f);
    Render("stuck_notice");
    Engine::Rect notice = WorldRects::Of(coach.Notice->Transform());
    for (const Engine::Button* button : {Ui().ButtonUndo.Get(), Ui().ButtonHint.Get(), Ui().ButtonMoreBotte.Get()}) {
        EXPECT_TRUE(button->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(WorldRects::Overlap(notice, WorldRects::Of(button->Transform()))) << button->GetGameObject().Name;
    }
    for (int i = 0; i < PlayController::SLOT_COUNT; ++i)
        EXPECT_FALSE(WorldRects::Overlap(notice, WorldRects::Of(Slot(i).Transform()))) << "tube " << i;
}
} // namespace
