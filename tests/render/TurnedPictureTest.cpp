#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/Offscreen.h"
#include "platform/sdl/PictureTurn.h"
#include "platform/sdl/Renderer.h"
#include "render/RenderFixture.h"
#include "support/GameFixture.h"

namespace {

using Keeping = Engine::Renderer::Keeping;
using Turned = Engine::Renderer::TurnedDrawing;

// Pixels where some channel differs by more than `tolerance`.
int CountDiffering(const SDL_Surface& a, const SDL_Surface& b, int tolerance) {
    int count = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = reinterpret_cast<const Uint8*>(a.pixels) + y * a.pitch;
        const auto* rowB = reinterpret_cast<const Uint8*>(b.pixels) + y * b.pitch;
        for (int x = 0; x < a.w * 4; x += 4) {
            bool differs = false;
            for (int channel = 0; channel < 3; ++channel) differs |= std::abs(rowA[x + channel] - rowB[x + channel]) > tolerance;
            count += differs;
        }
    }
    return count;
}

// The tilted tube of a pour, at the size of a phone: drawn as one turned picture and, as before
// there were pictures, as turned geometry.
class TurnedPourTest : public GameFixture {
protected:
    static constexpr int WIDTH = 1080, HEIGHT = 1920;
    void SetUp() override {
        GameFixture::SetUp();
        Platform->Screen = {float(WIDTH), float(HEIGHT)};
        AsGeometry->Turned = Turned::Geometry;
    }
    void TearDown() override {
        AsPictures.reset(), AsGeometry.reset(), PicturesTarget.reset(), GeometryTarget.reset();
        GameFixture::TearDown();
    }
    // Writes both pictures as FOLDER/pour-NAME-{geometry,pictures}.png when asked.
    void SaveIfAsked(const std::string& name) const {
        const char* folder = std::getenv("TINTROVE_RENDER_SHOTS");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        EXPECT_EQ(GeometryTarget->SavePng((std::filesystem::path(folder) / ("pour-" + name + "-geometry.png")).string()), "");
        EXPECT_EQ(PicturesTarget->SavePng((std::filesystem::path(folder) / ("pour-" + name + "-pictures.png")).string()), "");
    }
    std::unique_ptr<Engine::Offscreen> PicturesTarget = std::make_unique<Engine::Offscreen>(WIDTH, HEIGHT);
    std::unique_ptr<Engine::Offscreen> GeometryTarget = std::make_unique<Engine::Offscreen>(WIDTH, HEIGHT);
    std::unique_ptr<Engine::Renderer> AsPictures = std::make_unique<Engine::Renderer>(PicturesTarget->Handle(), Keeping::Nothing);
    std::unique_ptr<Engine::Renderer> AsGeometry = std::make_unique<Engine::Renderer>(GeometryTarget->Handle(), Keeping::Nothing);
};

TEST_F(TurnedPourTest, EveryFrameOfAPourLooksAsTheTurnedGeometryWithinTolerance) {
    StartAt(20);
    const PlayBoard& board = Play()->Board();
    int from = -1, to = -1;
    for (int a = 0; a < board.Count() && to < 0; ++a)
        for (int b = 0; b < board.Count() && to < 0; ++b)
            if (board.CanPour(a, b) > 0) from = a, to = b;
    ASSERT_GE(to, 0) << "no pour on the board";
    TapTube(from);
    TapTube(to);
    ASSERT_TRUE(Play()->IsPour);
    constexpr int MOST_DIFFERING = WIDTH * HEIGHT / 200; // 0.5 %
    int turnedFrames = 0, worst = 0;
    for (int frame = 0; Play()->IsPour && frame < 600; ++frame) {
        Frames(1);
        if (frame % 3 != 0) continue;
        AsPictures->Draw();
        AsGeometry->Draw();
        if (AsPictures->TurnedPictureCount() == 0) continue;
        ++turnedFrames;
        const int differing = CountDiffering(PicturesTarget->Surface(), GeometryTarget->Surface(), 8);
        EXPECT_LE(differing, MOST_DIFFERING) << "frame " << frame << " of the pour";
        if (differing > worst) {
            worst = differing;
            SaveIfAsked("most-apart");
        }
    }
    EXPECT_GT(turnedFrames, 5) << "the tilted tube was hardly drawn as a turned picture";
    RecordProperty("most_differing_pixels", worst);
}

// A quarter turn moves each texel onto one pixel, and a half-covered premultiplied texel comes
// out with its colour straight.
TEST(PictureTurnTest, AQuarterTurnPutsEachTexelOnItsPixelWithStraightColour) {
    const Uint32 texels[] = {0xffff0000u, 0xff00ff00u, 0x80400000u, 0x00000000u}; // 2 x 2
    // Picture x runs down the screen and y to the left: a quarter turn clockwise, then a move.
    const Engine::Affine2 turn{0, 1, -1, 0, 12, 5};
    Uint32 out[3 * 4];
    std::fill(std::begin(out), std::end(out), 0xdeadbeefu);
    Engine::TurnPicture({texels, 2, 2}, turn, {9, 4, 3, 4}, out, 3 * sizeof(Uint32));
    const Uint32 expected[3 * 4] = {
        0, 0, 0,                     // row 4, above the picture
        0, 0x80800000u, 0xffff0000u, // row 5: texels (0, 1) and (0, 0)
        0, 0x00000000u, 0xff00ff00u, // row 6: texels (1, 1) and (1, 0)
        0, 0, 0,                     // row 7, below
    };
    for (int i = 0; i < 12; ++i) EXPECT_EQ(out[i], expected[i]) << "pixel " << i % 3 << ", " << i / 3;
}

} // namespace

// A turned group is made when its picture would change, and only then; what it shows follows.
TEST_F(RenderTest, ATurnedGroupIsRemadeWhenWhatItShowsOrWhereItGoesChanges) {
    Engine::Image* tube = AddImage("tube", nullptr, {0, 0}, {300, 500}, {1, 1, 1, 1}, "Sprites/quadrants");
    tube->Transform().LocalRotationZ = 30;
    Engine::Image* liquid = AddImage("liquid", &tube->GetGameObject(), {0, 0}, {100, 100}, {0, 1, 1, 1});
    AddImage("confetti", nullptr, {300, 300}, {40, 40}, {1, 1, 1, 1}, "Sprites/quadrants")->Transform().LocalRotationZ = 30;
    Engine::Canvas::RefreshAll();
    EXPECT_TRUE(Draw->Record());
    EXPECT_EQ(Draw->TurnedPictureCount(), 1u) << "the tube; the confetti is too small to be worth a picture";
    Draw->Render();
    EXPECT_FALSE(Draw->Record()) << "nothing changed";
    EXPECT_TRUE(Near(At(liquid->GetGameObject(), {0, 0}), {0, 255, 255, 255})) << At(liquid->GetGameObject(), {0, 0});

    liquid->Color = {1, 0, 1, 1}; // the same turn, other contents
    EXPECT_TRUE(Draw->Record());
    EXPECT_TRUE(Draw->Record()) << "still differs from the picture last made";
    Draw->Render();
    EXPECT_FALSE(Draw->Record());
    EXPECT_TRUE(Near(At(liquid->GetGameObject(), {0, 0}), {255, 0, 255, 255})) << At(liquid->GetGameObject(), {0, 0});

    tube->Transform().LocalRotationZ = 40; // the same contents turned further
    Engine::Canvas::RefreshAll();
    EXPECT_TRUE(Draw->Record());
    Draw->Render();
    EXPECT_TRUE(Near(At(tube->GetGameObject(), {140, 240}), GREEN)) << "the top right corner, where it turned to";
    EXPECT_TRUE(IsBackground(AtCanvas({1, 278}))) << "the top right corner, where it was";
}
