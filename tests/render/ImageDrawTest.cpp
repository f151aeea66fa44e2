/*
 * Draws small scenes of images and reads back single pixels to check colour, fill, rotation,
 * order, visibility and materials. AtCanvas() probes a canvas position, while At() takes a point
 * in an object's own coordinates and so follows its rotation and scale. Many probes lie a little
 * inside or outside an expected edge, and y grows upwards from the centre. The last test covers
 * art that is made on a worker before its object is shown.
 */
#include <chrono>

#include "engine/runtime/MainThread.h"
#include "engine/runtime/Workers.h"

#include "RenderFixture.h"

using Engine::Color;
using Engine::Image;
using Engine::Vector2;

TEST_F(RenderTest, ImageColourIsColourTimesStateTint) {
    // Channels are multiplied and scaled to 255: 0.2, 0.6 and 1 give 51, 153 and 255, and 0.5
    // gives 127.5, expected as 128. The quadrants sprite is probed in its red corner, where
    // halving red leaves 128, 0, 0.
    struct Case {
        const char* Sprite;
        Color Colour, Tint;
        SDL_Color Expected;
    } cases[] = {
        {"Sprites/white", {0.2f, 0.6f, 1.0f}, Color::White(), {51, 153, 255, 255}},
        {"Sprites/white", Color::White(), {0.5f, 0.5f, 0.5f}, {128, 128, 128, 255}},
        {"Sprites/white", {1, 1, 1, 0.5f}, Color::White(), {128, 128, 128, 255}}, // half over black
        {"Sprites/quadrants", {0.5f, 1, 1}, Color::White(), {128, 0, 0, 255}},    // textured: red corner, tinted
    };
    for (const Case& c : cases) {
        Image* image = AddImage("probe", nullptr, {0, 0}, {400, 400}, c.Colour, c.Sprite);
        image->StateTint = c.Tint;
        Render();
        EXPECT_TRUE(Near(At(image->GetGameObject(), {-100, 100}), c.Expected)) << c.Sprite << " " << At(image->GetGameObject(), {-100, 100});
        EXPECT_TRUE(IsBackground(AtCanvas({0, 220}))) << "drawn outside its rectangle";
        Engine::Destroy(&image->GetGameObject());
        // A frame of zero time lets the destroyed image go, so it can't show up in the next case.
        Engine::Runtime::Frame(0);
    }
}

TEST_F(RenderTest, VerticalFillKeepsTheBottomOfQuadAndTexture) {
    Image* image = AddImage("fill", nullptr, {0, 0}, {400, 400}, Color::White(), "Sprites/split");
    image->Fill = Image::FillKind::Vertical;
    // A quarter of 400 is 100, so the cut lies at y = -100, between the probes at -110 and -90.
    image->SetFillAmount(0.25f);
    Render();
    const auto& object = image->GetGameObject();
    EXPECT_TRUE(Near(At(object, {0, -190}), BLUE)); // the texture is cut, not squeezed: its bottom stays blue
    EXPECT_TRUE(Near(At(object, {0, -110}), BLUE)) << "just below the cut at a quarter";
    EXPECT_TRUE(IsBackground(At(object, {0, -90}))) << "just above the cut at a quarter";
    EXPECT_TRUE(IsBackground(At(object, {0, 150})));

    image->SetFillAmount(0);
    Render();
    EXPECT_TRUE(IsBackground(At(object, {0, -190})));
}

TEST_F(RenderTest, TurnedAndMirroredImagesCarryTheirTexture) {
    Image* image = AddImage("turned", nullptr, {0, 0}, {400, 200}, Color::White(), "Sprites/quadrants");
    auto& transform = image->Transform();
    transform.LocalRotationZ = 90;
    Render();
    // Counter-clockwise: after a quarter turn the top-left (red) quadrant sits at the bottom left.
    EXPECT_TRUE(Near(AtCanvas({-90, -190}), RED)) << AtCanvas({-90, -190});
    // Upright, the 400 by 200 image covers this point; turned, it reaches just 100 to either side.
    EXPECT_TRUE(IsBackground(AtCanvas({-190, 90}))) << "the unturned corner stays empty";

    struct Case {
        float Degrees, ScaleX;
    } cases[] = {{0, 1}, {30, 1}, {90, 1}, {180, 1}, {270, 1}, {0, -1}, {90, -1}, {-135, 0.5f}};
    // Quadrant centres in the image's own coordinates; they stay the same for all turns and for
    // the mirrored cases.
    struct Quadrant {
        Vector2 Centre;
        SDL_Color Colour;
    } quadrants[] = {{{-100, 50}, RED}, {{100, 50}, GREEN}, {{-100, -50}, BLUE}, {{100, -50}, YELLOW}};
    for (const Case& c : cases) {
        transform.LocalRotationZ = c.Degrees;
        transform.LocalScale = {c.ScaleX, 1, 1};
        Render();
        for (const Quadrant& q : quadrants)
            EXPECT_TRUE(Near(At(image->GetGameObject(), q.Centre), q.Colour))
                << c.Degrees << " degrees, scale " << c.ScaleX << ": " << At(image->GetGameObject(), q.Centre);
        // This is 20 units past the left edge at -200, measured in the image's own scale.
        EXPECT_TRUE(IsBackground(At(image->GetGameObject(), {-220, 90}))) << c.Degrees << " degrees";
    }
}

TEST_F(RenderTest, LaterSiblingDrawsOnTop) {
    // The first image spans x from -150 to 150 and the second from -50 to 250, so 50 is in both,
    // -100 in the first and 200 in the second.
    Image* first = AddImage("first", nullptr, {0, 0}, {300, 300}, {1, 0, 0});
    AddImage("second", nullptr, {100, 0}, {300, 300}, {0, 0, 1});
    Render();
    EXPECT_TRUE(Near(AtCanvas({50, 0}), BLUE));
    EXPECT_TRUE(Near(AtCanvas({-100, 0}), RED));

    first->GetGameObject().SetAsLastSibling();
    Render();
    EXPECT_TRUE(Near(AtCanvas({50, 0}), RED));
    EXPECT_TRUE(Near(AtCanvas({200, 0}), BLUE));
}

TEST_F(RenderTest, HiddenDisabledAndClearGraphicsAreNotDrawn) {
    struct Case {
        const char* What;
        void (*Hide)(Image& image);
    } cases[] = {
        {"inactive parent", [](Image& image) { image.GetGameObject().Parent()->SetActive(false); }},
        {"inactive object", [](Image& image) { image.GetGameObject().SetActive(false); }},
        {"disabled graphic", [](Image& image) { image.SetEnabled(false); }},
        {"transparent colour", [](Image& image) { image.Color = Color(1, 1, 1, 0); }},
        {"transparent tint", [](Image& image) { image.StateTint = Color(1, 1, 1, 0); }},
    };
    for (const Case& c : cases) {
        Engine::GameObject* parent = Node("parent", nullptr, {0, 0}, {400, 400});
        Image* image = AddImage("child", parent, {0, 0}, {300, 300}, Color::White());
        Render();
        // Proves that the image shows at first; otherwise a case could pass without its Hide doing
        // anything.
        ASSERT_FALSE(IsBackground(AtCanvas({0, 0})));
        c.Hide(*image);
        Render();
        EXPECT_TRUE(IsBackground(AtCanvas({0, 0}))) << c.What;
        Engine::Destroy(parent);
        Engine::Runtime::Frame(0);
    }
}

TEST_F(RenderTest, GrayScaleMaterialDrawsGrey) {
    for (const char* sprite : {"Sprites/quadrants", "Sprites/white"}) {
        // The uneven colour of 1, 0.5 and 0.2 would tint even the white sprite, so equal channels
        // have to come from the material.
        Image* image = AddImage("grey", nullptr, {0, 0}, {400, 400}, {1, 0.5f, 0.2f}, sprite);
        image->Material = Engine::Material::GrayScale;
        Render();
        for (Vector2 probe : {Vector2{-100, 100}, Vector2{100, 100}, Vector2{100, -100}}) {
            SDL_Color pixel = At(image->GetGameObject(), probe);
            EXPECT_FALSE(IsBackground(pixel)) << sprite;
            EXPECT_EQ(pixel.r, pixel.g) << sprite << " " << pixel;
            EXPECT_EQ(pixel.g, pixel.b) << sprite << " " << pixel;
        }
        Engine::Destroy(&image->GetGameObject());
        Engine::Runtime::Frame(0);
    }
}

TEST_F(RenderTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    // Twice as wide as high, so in a 400 by 400 rectangle it fits as 400 by 200 and reaches 100
    // above and below the centre.
    std::ofstream(Dir / "Sprites" / "wide.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100" fill="#ffffff"/></svg>)";
    Image* image = AddImage("fit", nullptr, {0, 0}, {400, 400}, Color::White(), "Sprites/wide");
    image->PreserveAspect = true;
    Render();
    const auto& object = image->GetGameObject();
    EXPECT_FALSE(IsBackground(At(object, {190, 90})));
    EXPECT_TRUE(IsBackground(At(object, {0, 110}))) << "above the fitted 400 x 200";
    EXPECT_TRUE(IsBackground(At(object, {0, -110}))) << "below the fitted 400 x 200";
}

TEST_F(RenderTest, ImageWithoutSpriteIsAPlainRectangle) {
    ExpectError("no sprite at resource path");
    Image* image = AddImage("plain", nullptr, {0, 0}, {200, 200}, {0, 1, 0}, "Sprites/none");
    ASSERT_EQ(image->Sprite, nullptr);
    Render();
    EXPECT_TRUE(Near(AtCanvas({0, 0}), GREEN));
    ASSERT_EQ(DiagnosticLog.size(), 1u) << "the missing sprite is named once, at loading";
    EXPECT_NE(DiagnosticLog[0].find("Sprites/none"), std::string::npos);
}

TEST_F(RenderTest, UnreadableSpriteIsReportedOnceAndSkipped) {
    ExpectError("cannot draw sprite");
    std::ofstream(Dir / "Sprites" / "broken.svg") << "not an svg at all";
    // Built by hand rather than loaded, so the bad file is first met when drawing.
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Path = "Sprites/broken";
    sprite->FilePath = (Dir / "Sprites" / "broken.svg").string();
    sprite->NativeSize = {100, 100};
    sprite->IsVector = true;
    Image* broken = AddImage("broken", nullptr, {0, 0}, {200, 200}, Color::White());
    broken->Sprite = sprite;
    AddImage("after", nullptr, {300, 0}, {100, 100}, {0, 0, 1});
    Render();
    // The second frame shows that a failure is remembered and not logged again.
    Render();
    EXPECT_TRUE(IsBackground(AtCanvas({0, 0})));
    EXPECT_TRUE(Near(AtCanvas({300, 0}), BLUE)) << "the rest of the tree still draws";
    ASSERT_EQ(DiagnosticLog.size(), 1u);
    EXPECT_NE(DiagnosticLog[0].find("Sprites/broken"), std::string::npos) << DiagnosticLog[0];
}

TEST_F(RenderTest, AnOpaquePictureCoversWhatIsBelowAndStillFades) {
    AddImage("below", nullptr, {0, 0}, {400, 400}, {0, 1, 0});
    Image* split = AddImage("split", nullptr, {0, 0}, {200, 200}, Color::White(), "Sprites/split");
    Render();
    EXPECT_TRUE(Near(AtCanvas({0, 50}), RED)) << "opaque: nothing of the green shows through";
    // A picture first drawn as opaque must be blended once its alpha drops, or the green would
    // stay hidden. Half of red 255 over half of green 255 gives 128 and 128; in the lower half
    // blue takes red's place.
    split->Color.a = 0.5f;
    Render();
    EXPECT_TRUE(Near(AtCanvas({0, 50}), {128, 128, 0, 255}, 6)) << "faded: half red over green";
    EXPECT_TRUE(Near(AtCanvas({0, -50}), {0, 128, 128, 255}, 6)) << "faded: half blue over green";
}

// What a hidden tree needs is made when it is prepared (on a worker, in place at the next
// main-thread point): its first shown frame draws the art as it was then, though the file has
// changed since (a frame that made it would read the new one).
TEST_F(RenderTest, APreparedHiddenTreeShowsWithTheArtMadeBeforehand) {
    WriteSvg("card", R"(<rect width="100" height="50" fill="#ff0000"/><rect y="50" width="100" height="50" fill="#00ff00"/>)");
    Engine::GameObject* card = Node("Card", nullptr, {0, 0}, {400, 400});
    AddImage("Art", card, {0, 0}, {400, 400}, Color::White(), "Sprites/card");
    card->SetActive(false);
    Engine::Canvas::RefreshAll();
    Draw->Prepare(*card);
    // The file changes after Prepare() and before the card is shown, so blue in the result would
    // mean that the art was read too late.
    WriteSvg("card", R"(<rect width="100" height="100" fill="#0000ff"/>)");
    // The worker has to finish before the queue runs, since that step puts its result in place on
    // this thread; 30 seconds is a limit, not a fixed wait.
    ASSERT_TRUE(Engine::Workers::WaitUntilIdle(std::chrono::seconds(30)));
    Engine::MainThread::Queue()->RunQueued();
    card->SetActive(true);
    Render();
    EXPECT_TRUE(Near(At(*card, {0, 100}), RED)) << At(*card, {0, 100});
    EXPECT_TRUE(Near(At(*card, {0, -100}), GREEN)) << At(*card, {0, -100});
}
