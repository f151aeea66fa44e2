/*
 * Checks that the game keeps time while its window draws little or nothing. The fixture opens a
 * real window on a private X server and gives it a TestClock; RunFor then drives the usual loop of
 * events, game step, present and wait until that clock reaches its target. The tests compare
 * frames stepped with pictures presented, which differ when the picture is still or the window is
 * hidden.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "XvfbDisplay.h"
#include "ads/AdsController.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/DialogManager.h"
#include "shell/base/FormatUtil.h"
#include "shell/GameController.h"
#include "shell/shop/DialogShop.h"
#include "services/GameBalance.h"
#include "support/GameFixture.h"

namespace {
// Moves only when the window sleeps, so long stretches of idle take no wall time.
class TestClock : public Engine::FrameClock {
public:
    double Now = 0;
    double Seconds() override { return Now; }
    // A sleep takes exactly the time asked for, and work between sleeps takes none, so frame
    // counts do not depend on the machine's speed.
    void Sleep(double seconds, bool) override { Now += seconds; }
};

// The game in a real window whose frame clock the test holds, with the shop open on the board.
class IdleFramesTest : public GameFixture {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        Display = std::make_unique<XvfbDisplay>();
        ASSERT_TRUE(Display->Name) << "Xvfb did not start";
        // SDL has to be pointed at the private server before the platform opens its window there.
        Display->UseForSdl();
        GameFixture::SetUp();
        Engine::SdlPlatform::Options options;
        options.Width = 270;
        options.Height = 480;
        options.Clock = Clock;
        auto created = Engine::SdlPlatform::Create(options);
        ASSERT_NE(created, nullptr);
        // Install takes over ownership, so the plain pointer is kept first. It may be used only
        // while that platform stays installed.
        Window = created.get();
        Engine::Platform::Install(std::move(created));
        StartAt(5);
        Shop().Show();
        RunFor(1); // the panel has popped in
    }
    // Also runs after a skipped SetUp, when Display is still null. The X server stops last, since
    // the window is its client.
    void TearDown() override {
        GameFixture::TearDown();
        Display.reset();
    }

    // The window's frame loop for `seconds` of its clock.
    void RunFor(double seconds) {
        const double end = Clock->Now + seconds;
        // The clock moves only when something sleeps on it. The frame limit ends the loop if
        // nothing does, and the check after it then fails; 10 s at 60 frames a second needs about
        // 600 of the 2000.
        for (int frame = 0; Clock->Now < end && frame < MAX_FRAMES; ++frame) {
            ASSERT_TRUE(Window->PumpEvents());
            Engine::Runtime::Frame(Window->FrameSeconds());
            Window->Present();
            Window->WaitForNextFrame(60);
        }
        ASSERT_GE(Clock->Now, end) << "frames did not wait for their time";
    }
    DialogShop& Shop() { return *GameController::DialogManager->DialogShop(); }

    static constexpr int MAX_FRAMES = 2000; // far more than 10 s needs
    std::shared_ptr<TestClock> Clock = std::make_shared<TestClock>();
    std::unique_ptr<XvfbDisplay> Display;
    Engine::SdlPlatform* Window = nullptr;
};

TEST_F(IdleFramesTest, FrameTimersFollowTheClockWhileNothingIsDrawn) {
    const struct {
        const char* Name;
        bool Hidden;
        // Shown, 60 frames a second make 600 in 10 s, with 10 countdown changes to present;
        // hidden, 20 a second make 200 and nothing is presented. The ranges leave a few frames of
        // slack.
        long MinFrames, MaxFrames, MaxPresented; // over 10 s
    } cases[] = {
        {"shown", false, 595, 605, 12}, // the countdown changes the picture once a second
        {"minimised", true, 195, 205, 0},
    };
    GameController& game = *BaseController::GetGameController();
    AdsController& ads = *GameController::AdsController;
    game.TimeRWAds = Sloshkit::GameBalance{}.coinAdRest;
    RunFor(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The window is not shown again afterwards, so the hidden case has to come last.
        if (c.Hidden) SDL_HideWindow(Window->Window());
        // Taken anew for each case, because the timers run on from one case to the next.
        const float rest = game.TimeRWAds, watched = ads.TimeWatchAds;
        const uint64_t frames = Engine::Time::FrameCount();
        const long presented = Window->PresentedFrames();
        RunFor(10);
        EXPECT_NEAR(game.TimeRWAds, rest - 10, 0.05f);
        EXPECT_NEAR(ads.TimeWatchAds, watched + 10, 0.05f);
        // Refreshed once a second, so it shows the rest of at most a second ago.
        const std::string shown = Shop().TextTime->Content;
        // With 287.4 s left the label may read 287, or still 288 from its last refresh.
        EXPECT_TRUE(shown == FormatUtil::FormatTime(std::int64_t(game.TimeRWAds), false) ||
                    shown == FormatUtil::FormatTime(std::int64_t(game.TimeRWAds) + 1, false))
            << shown << " with " << game.TimeRWAds << " s left";
        const long stepped = long(Engine::Time::FrameCount() - frames);
        EXPECT_GE(stepped, c.MinFrames);
        EXPECT_LE(stepped, c.MaxFrames);
        EXPECT_LE(Window->PresentedFrames() - presented, c.MaxPresented);
    }
}

TEST_F(IdleFramesTest, AStillPictureIsShownAgainOnlyWhenTheWindowLostIt) {
    BaseController::GetGameController()->TimeRWAds = 0; // no countdown: nothing on screen moves
    // Lets the change to a finished countdown be drawn before the counting starts.
    RunFor(2);
    const struct {
        const char* Name;
        Uint32 Type;
        Uint8 WindowEvent;
    } cases[] = {
        {"exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED},
        {"targets reset", SDL_RENDER_TARGETS_RESET, 0},
        {"device reset", SDL_RENDER_DEVICE_RESET, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        long presented = Window->PresentedFrames();
        RunFor(1);
        // The control: a second of frames without an event presents nothing, so the picture
        // counted below comes from the event.
        EXPECT_EQ(Window->PresentedFrames(), presented);
        SDL_Event event{};
        event.type = c.Type;
        event.window.windowID = SDL_GetWindowID(Window->Window());
        event.window.event = c.WindowEvent;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        RunFor(1);
        // Exactly one: the lost picture is drawn again once, and the frames after it go back to
        // presenting nothing.
        EXPECT_EQ(Window->PresentedFrames(), presented + 1);
    }
}

} // namespace
