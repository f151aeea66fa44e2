#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "XvfbDisplay.h"

namespace {
// The same script in the real window (under a private X server) and headless offscreen: the
// two screenshots show the same picture. The window draws with the software renderer straight to
// its surface, so both go through the same rasteriser (and GL drivers leave no leak reports).
class GameWindowTest : public ::testing::Test {
protected:
    std::filesystem::path Dir = std::filesystem::temp_directory_path() / ("tintrove-window-" + std::to_string(getpid()));
    void SetUp() override { std::filesystem::create_directories(Dir); }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    static constexpr const char* WINDOW_ENVIRONMENT = " SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0";

    std::string TapScript(const std::string& shot) {
        return "wait 1.2\n"
               "tap PlayStage/Board/Rows/Row0/Bottle[1]\n"
               "wait 0.5\n"
               "screenshot " +
               (Dir / (shot + ".png")).string() + "\n";
    }
    int Run(const std::string& environment, const std::string& options, const std::string& name, const std::string& text) {
        std::filesystem::path script = Dir / (name + ".script");
        std::ofstream(script) << text;
        // A player who has answered the consent questions, so the ads load at once.
        std::string command = environment + " '" TINTROVE_EXE "' --seed 1 --consent personalised --usage-data no --data-dir '" + (Dir / name).string() + "' " + options +
                              " --script '" + script.string() + "' > /dev/null 2>&1";
        return std::system(command.c_str());
    }
};

// Stays 0 x 0 and empty when loading fails, which the size checks in the test then catch.
struct Picture {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgba;
};

Picture Load(const std::filesystem::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return picture;
    // RGBA32 fixes the order in memory as R, G, B, A whatever the machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return picture;
    picture.Width = rgba->w;
    picture.Height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows may be padded, so pitch is the step between them while width * 4 is what gets
        // copied.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        picture.Rgba.insert(picture.Rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

TEST_F(GameWindowTest, AScriptDrivesTheWindowAndTheOffscreenRendererToTheSamePicture) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.Name) << "Xvfb did not start";
    ASSERT_EQ(Run("DISPLAY=" + *display.Name + WINDOW_ENVIRONMENT, "--window 540x960", "window", TapScript("window")), 0);
    ASSERT_EQ(Run("", "--headless --screen 540x960", "headless", TapScript("headless")), 0);

    Picture window = Load(Dir / "window.png"), headless = Load(Dir / "headless.png");
    ASSERT_EQ(window.Width, 540);
    ASSERT_EQ(window.Height, 960);
    ASSERT_EQ(headless.Width, window.Width);
    ASSERT_EQ(headless.Height, window.Height);
    double difference = 0, sum = 0, sumSquares = 0;
    for (size_t i = 0; i < window.Rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) {
            difference += std::abs(int(window.Rgba[i + c]) - int(headless.Rgba[i + c]));
            sum += window.Rgba[i + c];
            sumSquares += double(window.Rgba[i + c]) * window.Rgba[i + c];
        }
    double samples = double(window.Rgba.size()) / 4 * 3;
    double spread = std::sqrt(sumSquares / samples - (sum / samples) * (sum / samples));
    EXPECT_GT(spread, 20) << "the window's picture is not blank";
    EXPECT_LT(difference / samples, 2.0) << "the two pictures match";
}

TEST_F(GameWindowTest, AWindowRunCountsWhatTheStandInsRecordAndTakesANewScreenSize) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.Name) << "Xvfb did not start";
    // The exit status is 1 when a count or a size differs. The canvas follows the screen's shape.
    // The analytics component and the login helper each tell the SDK the app was activated, once
    // the player shares usage data.
    const std::string script = "consent usage yes\n"
                               "wait 1.2\n"
                               "expect-count never-sleep true 1\n"
                               "expect-count firebase login 1\n"
                               "expect-count facebook activate_app 2\n"
                               "expect-count facebook nothing-like-this 0\n"
                               "expect GameController size 1080 1920\n"
                               "screen 600x1000\n"
                               "frames 1\n"
                               "expect GameController size 1152 1920\n";
    EXPECT_EQ(Run("DISPLAY=" + *display.Name + WINDOW_ENVIRONMENT, "--window 540x960", "counts", script), 0);
}

TEST_F(GameWindowTest, TheDemoAdsShowAndRewardInTheWindow) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.Name) << "Xvfb did not start";
    // The exit status is 1 when an expectation fails: the banner strip is up with the bottom bar
    // above it, the extra tube's rewarded card pays when watched, and its pause pair was sent.
    const std::string script = "wait 2.1\n" // the ads loaded and the extra tube's button ready
                               "expect DemoAdOverlayCanvas/SafeArea/Banner active true\n"
                               "expect PlayStage/Hud/BottomBar position 0 -700\n"
                               "tap PlayStage/Hud/BottomBar/ButtonMoreBotte\n"
                               "expect DemoAdOverlayCanvas/Card active true\n"
                               "wait 5.2\n"
                               "expect-count ad-reward rewarded 1\n"
                               "tap DemoAdOverlayCanvas/Card/Panel/ButtonClose\n"
                               "wait 0.1\n"
                               "expect PlayStage/Hud/BottomBar/ButtonMoreBotte active false\n"
                               "expect-count app-pause true 1\n"
                               "expect-count app-pause false 1\n";
    EXPECT_EQ(Run("DISPLAY=" + *display.Name + WINDOW_ENVIRONMENT, "--window 540x960", "ads", script), 0);
}

TEST_F(GameWindowTest, ASoundDeviceThatCannotOpenGivesOneNoticeAndNoLinesOfTheSoundLibrary) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.Name) << "Xvfb did not start";
    const std::filesystem::path errors = Dir / "stderr.txt";
    // A device name ALSA does not know fails the same way on every machine.
    std::string command = "DISPLAY=" + *display.Name +
                          " SDL_AUDIODRIVER=alsa AUDIODEV=tintrove-no-such-device SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
                          " '" TINTROVE_EXE "' --data-dir '" +
                          (Dir / "quiet").string() + "' --frames 5 > /dev/null 2> '" + errors.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(errors);
    int notices = 0;
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.rfind("ALSA lib", 0), std::string::npos) << line;
        if (line.find("running without sound") != std::string::npos) ++notices;
    }
    EXPECT_EQ(notices, 1);
}

} // namespace
