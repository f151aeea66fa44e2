/*
 * Holds the renderer to one rule: reusing parts of the last picture must give the same bytes as
 * drawing everything again. One test checks this through a pour played in the game, another with
 * images moving on a bare canvas, both against a renderer that keeps nothing. The last test checks
 * the decision beneath it, where Record compares the scene with the picture last made by Render,
 * and Invalidate drops that picture.
 */
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"
#include "render/RenderFixture.h"
#include "support/GameFixture.h"

namespace {

// Used by KeptPictureTest. Inside the RenderTest cases the fixture's own WIDTH and HEIGHT hide
// these, with the same values.
constexpr int WIDTH = 540, HEIGHT = 960;

using Keeping = Engine::Renderer::Keeping;

// The game drawn three ways: kept in the target (as a software renderer keeps it), kept in a
// texture (as on a GPU) and drawn whole every frame.
class KeptPictureTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Platform->Screen = {float(WIDTH), float(HEIGHT)};
        // Nothing has to stay last: DrawAllAlike takes the last target as the reference for the
        // ones before it.
        for (Keeping keeping : {Keeping::InTarget, Keeping::InTexture, Keeping::Nothing}) {
            Targets.push_back(std::make_unique<Engine::Offscreen>(WIDTH, HEIGHT));
            Renderers.push_back(std::make_unique<Engine::Renderer>(Targets.back()->Handle(), keeping));
        }
    }
    void TearDown() override {
        // Renderers go first, since each was built on the handle of its target.
        Renderers.clear(), Targets.clear();
        GameFixture::TearDown();
    }
    // Draws the frame every way; true when the pictures are the same to the bit.
    bool DrawAllAlike() {
        for (auto& renderer : Renderers) renderer->Draw();
        const SDL_Surface& whole = Targets.back()->Surface();
        for (size_t kept = 0; kept + 1 < Targets.size(); ++kept) {
            const SDL_Surface& picture = Targets[kept]->Surface();
            for (int y = 0; y < HEIGHT; ++y) {
                // Rows are found through each surface's own pitch, as a surface may pad its rows
                // and padding need not match. WIDTH * 4 is the 2160 bytes of pixels in a row.
                const auto* rowA = static_cast<const Uint8*>(picture.pixels) + y * picture.pitch;
                const auto* rowB = static_cast<const Uint8*>(whole.pixels) + y * whole.pitch;
                if (std::memcmp(rowA, rowB, WIDTH * 4) != 0) return false;
            }
        }
        return true;
    }
    std::vector<std::unique_ptr<Engine::Offscreen>> Targets;
    std::vector<std::unique_ptr<Engine::Renderer>> Renderers;
};

TEST_F(KeptPictureTest, AWholePourDrawsTheSameWithAndWithoutTheKeptPicture) {
    StartAt(20);
    const PlayBoard& board = Play()->Board();
    int from = -1, to = -1;
    // A set "to" also means found and ends both loops, so the first pour in scan order is used.
    for (int a = 0; a < board.Count() && to < 0; ++a)
        for (int b = 0; b < board.Count() && to < 0; ++b)
            if (board.CanPour(a, b) > 0) from = a, to = b;
    ASSERT_GE(to, 0) << "no pour on the board";
    const int before = TubeRules::GetCurrentSize(board.At(to));
    ASSERT_TRUE(DrawAllAlike());
    TapTube(from);
    ASSERT_TRUE(DrawAllAlike());
    TapTube(to);
    ASSERT_TRUE(Play()->IsPour);
    int frames = 0;
    size_t turned = 0;
    // The cap of 600 frames ends the loop if the pour never finishes; the check on IsPour below
    // then fails instead of the test hanging.
    for (; Play()->IsPour && frames < 600; ++frames) {
        Frames(1);
        ASSERT_TRUE(DrawAllAlike()) << "frame " << frames << " of the pour";
        turned += Renderers.front()->TurnedPictureCount();
    }
    EXPECT_FALSE(Play()->IsPour);
    EXPECT_GT(frames, 30); // the pour was drawn frame by frame
    EXPECT_GT(turned, 0u) << "the tilted tube was never drawn as a turned picture";
    EXPECT_GT(TubeRules::GetCurrentSize(Slot(to).Drawn()), before);
}

// Two scaled pictures moving at opposite corners, each over a still scaled one it overlaps, and a
// still one between them: the kept picture is redrawn in two separate places and must come out
// as drawing everything would, to the bit.
TEST_F(RenderTest, TwoFarApartChangesDrawTheSameWithAndWithoutTheKeptPicture) {
    Engine::Offscreen wholeTarget(WIDTH, HEIGHT);
    Engine::Renderer whole(wholeTarget.Handle(), Keeping::Nothing);
    AddImage("middle", nullptr, {0, 0}, {333, 211}, {1, 1, 1, 1}, "Sprites/quadrants");
    AddImage("under top", nullptr, {-380, 800}, {157, 149}, {1, 1, 1, 1}, "Sprites/split");
    AddImage("under bottom", nullptr, {380, -800}, {149, 157}, {1, 1, 1, 1}, "Sprites/split");
    // At alpha 0.7 the still picture beneath shows through, so leaving it out of a redraw or
    // blending twice would change the bytes.
    Engine::Image* top = AddImage("top", nullptr, {-400, 780}, {97, 103}, {1, 1, 1, 0.7f}, "Sprites/quadrants");
    Engine::Image* bottom = AddImage("bottom", nullptr, {400, -780}, {103, 97}, {1, 1, 1, 0.7f}, "Sprites/quadrants");
    for (int frame = 0; frame < 40; ++frame) {
        // At half a pixel per unit, 1.7 units is 0.85 pixel, so edges keep landing on new
        // fractions of a pixel.
        top->Transform().AnchoredPosition.x += 1.7f;
        top->Transform().SizeDelta.y += 1.3f;
        bottom->Transform().AnchoredPosition.y -= 1.3f;
        bottom->Transform().SizeDelta.x += 1.7f;
        Engine::Canvas::RefreshAll();
        Draw->Draw();
        whole.Draw();
        const SDL_Surface& a = Target->Surface();
        const SDL_Surface& b = wholeTarget.Surface();
        for (int y = 0; y < HEIGHT; ++y) {
            const auto* rowA = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
            const auto* rowB = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
            ASSERT_EQ(std::memcmp(rowA, rowB, WIDTH * 4), 0) << "frame " << frame << ", row " << y;
        }
    }
}

TEST_F(RenderTest, RecordingTellsWhetherThePictureWouldChange) {
    Engine::Image* panel = AddImage("panel", nullptr, {0, 0}, {200, 200}, {0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_TRUE(Draw->Record()) << "nothing drawn yet";
    Draw->Render();
    EXPECT_FALSE(Draw->Record());
    panel->Color.a = 0.6f;
    EXPECT_TRUE(Draw->Record());
    Draw->Render();
    EXPECT_FALSE(Draw->Record());
    panel->Transform().AnchoredPosition = {10, 0};
    EXPECT_TRUE(Draw->Record());
    EXPECT_TRUE(Draw->Record()) << "still differs from the picture last made";
    Draw->Invalidate();
    // Back at {0, 0} with alpha 0.6, the panel is just as it was at the last Render, so only the
    // Invalidate above can make Record answer true.
    panel->Transform().AnchoredPosition = {0, 0};
    EXPECT_TRUE(Draw->Record()) << "the last picture was forgotten";
}

} // namespace
