/*
 * Takes SdlPlatform through a whole round: create a window, build a small scene, run a few frames,
 * save a screenshot and check its pixels against colours and places worked out by hand. A separate
 * test checks that no window is created when there is no display. The canvas is 1080 units wide
 * and the window 270 pixels, so one pixel stands for 4 units.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "XvfbDisplay.h"
#include "engine/platform/Platform.h"
#include "engine/loop/Runtime.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlPlatform.h"

// A real window on a private X server: open it, draw a frame with the software renderer (the
// same pixels on every machine), and read the screenshot back.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        Display = std::make_unique<XvfbDisplay>();
        ASSERT_TRUE(Display->Name) << "Xvfb did not start";
        Display->UseForSdl();
    }
    void TearDown() override {
        // The engine world goes before the X server, so that what it still holds there is released
        // while the server runs.
        World.reset();
        Display.reset();
    }
    // Built together with the fixture, so a world exists before SetUp and even when the test is
    // skipped.
    std::optional<Engine::World> World{std::in_place};
    std::unique_ptr<XvfbDisplay> Display;
};

TEST_F(WindowTest, DrawsAFrameIntoAScreenshot) {
    ASSERT_TRUE(Engine::SdlPlatform::DisplayAvailable());
    Engine::SdlPlatform::Options options;
    options.Width = 270;
    options.Height = 480;
    auto created = Engine::SdlPlatform::Create(options);
    ASSERT_NE(created, nullptr);
    // Moving the pointer into Install changes the owner, not the object, so this reference stays
    // good.
    Engine::SdlPlatform& platform = *created;
    Engine::Platform::Install(std::move(created));
    EXPECT_EQ(platform.ScreenSize(), Engine::Vector2(270, 480)) << "Xvfb has no high-DPI scaling";
    EXPECT_EQ(platform.Orientation(), Engine::ScreenOrientation::Portrait);
    Engine::Rect safe = platform.SafeArea();
    EXPECT_EQ(safe.width, 270);
    EXPECT_EQ(safe.height, 480);

    Engine::GameObject* root = Engine::GameObject::Create("Canvas");
    root->AddComponent<Engine::Canvas>();
    Engine::GameObject* panel = Engine::GameObject::Create("panel", root);
    // 600 units are 150 pixels, so the panel covers x 60 to 210 and y 165 to 315.
    panel->Transform().SizeDelta = {600, 600};
    panel->AddComponent<Engine::Image>()->Color = {0.1f, 0.8f, 0.3f};
    Engine::GameObject* label = Engine::GameObject::Create("label", root);
    // 600 units up is 150 pixels above the centre, at y = 90, clear of the panel's top edge at
    // 165.
    label->Transform().AnchoredPosition = {0, 600};
    label->Transform().SizeDelta = {800, 120};
    label->AddComponent<Engine::Text>()->Content = "Tintrove";
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(platform.PumpEvents());
        Engine::Runtime::Frame(1.0f / 60);
        platform.Present();
        platform.WaitForNextFrame(60);
    }
    std::filesystem::path shot = std::filesystem::temp_directory_path() / ("tintrove-window-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(platform.SaveScreenshot(shot.string()), "");
    Engine::SurfacePtr loaded(IMG_Load(shot.string().c_str()));
    // The picture is already in memory. Removing the file before the checks leaves nothing behind
    // if one fails.
    std::filesystem::remove(shot);
    ASSERT_NE(loaded, nullptr);
    // A fixed pixel format, so that the shifts below find red, green and blue whatever the PNG
    // loaded as.
    Engine::SurfacePtr image(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(image->w, 270);
    ASSERT_EQ(image->h, 480);
    auto pixel = [&](int x, int y) {
        // The pitch is in bytes and may include padding, so it is divided by 4 to step in pixels.
        Uint32 p = static_cast<Uint32*>(image->pixels)[y * image->pitch / 4 + x];
        return SDL_Color{Uint8(p >> 16), Uint8(p >> 8), Uint8(p), 255};
    };
    SDL_Color centre = pixel(135, 240);
    // 0.1, 0.8 and 0.3 of 255 round to 26, 204 and 77.
    EXPECT_NEAR(centre.r, 26, 3);
    EXPECT_NEAR(centre.g, 204, 3);
    EXPECT_NEAR(centre.b, 77, 3);
    int inked = 0; // the label's row, above the panel
    for (int x = 0; x < 270; ++x)
        for (int y = 70; y < 100; ++y) inked += pixel(x, y).r > 128;
    // The panel's red is about 26, so it could not be taken for ink.
    EXPECT_GT(inked, 50);
    EXPECT_EQ(pixel(5, 470).g, 0) << "outside the panel stays clear";
}

TEST(NoDisplay, MeansNoWindow) {
    // Stays unset for the rest of the process; a later test has to name its own display.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a console display may be reachable";
    EXPECT_FALSE(Engine::SdlPlatform::DisplayAvailable());
    EXPECT_EQ(Engine::SdlPlatform::Create({}), nullptr);
}
