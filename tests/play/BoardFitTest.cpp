/*
 * Measures the laid-out board on many screen shapes and checks that the tubes stay clear of the
 * bars, the controls and the unsafe screen edges. A test deals a board, sets the platform's screen
 * and safe area, lets frames run so that the layout follows, and then compares rectangles in world
 * units. Helpers convert those to canvas units for tap size and to CSS pixels for comparing
 * devices. The last test holds the win headline to the same limits.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "play/PlayFixture.h"
#include "puzzle/BoardCoach.h"
#include "puzzle/BoardFitter.h"
#include "puzzle/TubeTemplate.h"
#include "sdk/ads/DemoAdService.h"
#include "support/WorldRects.h"

namespace {
// In canvas units, the unit that TubeWidth returns.
constexpr float MIN_TUBE_WIDTH = 100;

class BoardFitTest : public PlayControllerTest {
protected:
    // Every shown tube lies between the HUD's bars, inside the safe area, under no control or notice.
    void ExpectTubesClear(const std::string& what) {
        Engine::Rect safe = WorldRects::SafeArea(*Platform);
        Engine::Rect top = WorldRects::Of(Ui().TopBar->Transform());
        Engine::Rect bottom = WorldRects::Of(Ui().BottomBar->Transform());
        std::vector<Engine::Graphic*> controls;
        Ui().TopBar->GetComponentsInChildren(controls);
        Ui().BottomBar->GetComponentsInChildren(controls);
        int shown = 0;
        for (int i = 0; i < PlayController::SLOT_COUNT; ++i) {
            // Slots without a tube are inactive and keep a rectangle of their own, so they are
            // left out here. The count after the loop makes sure that a tube missing from the
            // screen does not pass unnoticed.
            if (!Slot(i).GetGameObject().ActiveInHierarchy()) continue;
            ++shown;
            Engine::Rect tube = WorldRects::Of(Slot(i).Transform());
            EXPECT_TRUE(WorldRects::Inside(tube, safe)) << what << ": tube " << i;
            // World y grows upwards, so the top bar's y is its lower edge. An overlap of up to
            // SLACK is accepted.
            EXPECT_LE(tube.y + tube.height, top.y + WorldRects::SLACK) << what << ": tube " << i << " reaches the top bar";
            EXPECT_GE(tube.y, bottom.y + bottom.height - WorldRects::SLACK) << what << ": tube " << i << " reaches the bottom bar";
            for (const Engine::Graphic* control : controls)
                EXPECT_FALSE(WorldRects::Overlap(tube, WorldRects::Of(control->Transform())))
                    << what << ": tube " << i << " under " << control->GetGameObject().Name;
        }
        // Without this a board with no visible tube would pass, since the loop would have checked
        // nothing.
        EXPECT_EQ(shown, Board().Count()) << what;
    }
    BoardFitter& Fitter() { return *Play()->GetGameObject().Find("Board")->GetComponent<BoardFitter>(); }
    // A tube's width in canvas units (1080 across a phone).
    float TubeWidth(int slot) {
        // The rectangle is in world units, and dividing by the scale of the play screen's root
        // turns its width into canvas units.
        return WorldRects::Of(Slot(slot).Transform()).width / Play()->GetGameObject().Transform().LocalScale.x;
    }
    // A tube's height in CSS pixels on a screen of `pixelRatio` device pixels to one.
    float TubeCssHeight(int slot, float pixelRatio) {
        // The full screen height always spans WORLD_HEIGHT world units. A tube of a tenth of that
        // height on a screen 1536 pixels high is 153.6 pixels, or 76.8 CSS pixels at a ratio of 2.
        float pixels = WorldRects::Of(Slot(slot).Transform()).height * Platform->Screen.y / Engine::Canvas::WORLD_HEIGHT;
        return pixels / pixelRatio;
    }
    // Leaving out the safe area clears the one set by an earlier case. The frames afterwards give
    // the layout time to react, so rectangles should be measured only after this returns.
    void ShowScreen(Engine::Vector2 screen, std::optional<Engine::Rect> safe = std::nullopt) {
        Platform->Screen = screen;
        Platform->Safe = safe;
        Frames(2);
    }
    // The count must not exceed the length of the full board, because resize would then append
    // default tubes instead of cutting the board short.
    static std::vector<Tube> FirstTubes(size_t count) {
        std::vector<Tube> board = FullStuckBoard();
        board.resize(count);
        return board;
    }
};

TEST_F(BoardFitTest, AFullBoardFitsBetweenTheBarsAndTheStuckNoticeOnEveryScreenShape) {
    StartAt(25);
    Seconds(1.2f);
    ASSERT_TRUE(DemoAds::Service::BannerShown()) << "the banner lifts the bottom bar";
    ShowBoard(FullStuckBoard());
    // The notice slides in, so the wait lets it come to rest before its place is measured against
    // the tubes.
    Seconds(BoardCoach::SLIDE_SECONDS + 0.1f);
    ASSERT_TRUE(Ui().Coach->Notice->ActiveInHierarchy()) << "the stuck notice, which moves with the bottom bar";
    const WorldRects::ScreenCase screens[] = {
        {"phone", {1080, 1920}, std::nullopt},
        {"notched tall phone", {1080, 2400}, Engine::Rect{0, 132, 1080, 2148}},
        {"tablet", {1536, 2048}, std::nullopt},
        {"landscape", {1920, 1080}, std::nullopt},
        {"tablet turned", {2048, 1536}, std::nullopt},
        {"large tablet turned", {2732, 2048}, std::nullopt},
        {"phone browser turned", {844, 390}, std::nullopt},
        {"notched phone turned", {2400, 1080}, Engine::Rect{132, 63, 2136, 1017}},
    };
    for (const auto& s : screens) {
        ShowScreen(s.Screen, s.Safe);
        ExpectTubesClear(s.Name);
        EXPECT_GE(TubeWidth(0), MIN_TUBE_WIDTH) << s.Name << ": still easy to tap";
    }
    // A board of one row has room to spare on a phone: it keeps its full size.
    ShowBoard(FirstTubes(5));
    // The loop ended on a turned screen with a notch. This goes back to the upright phone and
    // drops that safe area before the width is read.
    ShowScreen({1080, 1920});
    EXPECT_FLOAT_EQ(TubeWidth(0), TubeTemplate::WIDTH * BoardFitter::MAX_SCALE);
}

// Tablets and turned screens use their width: the rows stand side by side where that gives larger
// tubes, and a tube is never shorter (in CSS pixels) than on a phone held upright.
TEST_F(BoardFitTest, OnWideScreensTheTubesAreAtLeastAsTallAsOnAnUprightPhone) {
    StartAt(25);
    Seconds(1.2f);
    const struct {
        const char* Name;
        Engine::Vector2 Screen;
        // It makes screens comparable: 2048 by 1536 at a ratio of 2 is 1024 by 768 CSS pixels.
        float PixelRatio; // device pixels per CSS pixel
    } wide[] = {
        {"tablet turned", {2048, 1536}, 2},
        {"large tablet turned", {2732, 2048}, 2},
        {"phone browser turned", {844, 390}, 1},
        {"desktop", {1920, 1080}, 1},
    };
    for (size_t count : {2, 5, 7, 10, 15}) {
        SCOPED_TRACE(std::to_string(count) + " tubes");
        ShowBoard(FirstTubes(count));
        // The reference height is measured again for each count, since the size of a tube depends
        // on how many share the board.
        ShowScreen({390, 844}); // a phone's browser, upright
        ASSERT_FALSE(Fitter().RowsSideBySide()) << "an upright phone keeps the rows stacked";
        const float upright = TubeCssHeight(0, 1);
        for (const auto& w : wide) {
            ShowScreen(w.Screen);
            ExpectTubesClear(w.Name);
            // The margin of 0.05 CSS pixels absorbs rounding in the layout.
            EXPECT_GE(TubeCssHeight(0, w.PixelRatio), upright - 0.05f) << w.Name;
            // Up to five tubes make a single row, so there is no second row to put beside it.
            if (count > 5) {
                EXPECT_TRUE(Fitter().RowsSideBySide()) << w.Name << ": the rows could use the width";
            }
        }
    }
}
} // namespace

namespace {
// The win headline rests above the finished tubes, inside the safe area, on every screen shape.
TEST_F(BoardFitTest, TheWinHeadlineLiesOverNoTube) {
    StartAt(25);
    Seconds(1.2f);
    const WorldRects::ScreenCase screens[] = {
        {"phone", {1080, 1920}, std::nullopt},
        {"notched tall phone", {1080, 2400}, Engine::Rect{0, 132, 1080, 2148}},
        {"tablet turned", {2048, 1536}, std::nullopt},
        {"phone browser turned", {844, 390}, std::nullopt},
    };
    WinPopup& popup = *Ui().WinPopup;
    for (size_t count : {2, 10, 15}) {
        ShowBoard(FirstTubes(count));
        for (const auto& s : screens) {
            SCOPED_TRACE(std::string(s.Name) + ", " + std::to_string(count) + " tubes");
            ShowScreen(s.Screen, s.Safe);
            // The popup is opened directly, with no game played to a win, so the tubes on the
            // board stay as dealt for every screen.
            popup.Show();
            // The headline is measured half a second after opening, once it has had time to reach
            // its resting place.
            Seconds(0.5f);
            Engine::Rect ribbon = WorldRects::Of(popup.ImageTop->Transform());
            Engine::Rect safe = WorldRects::SafeArea(*Platform);
            EXPECT_LE(ribbon.y + ribbon.height, safe.y + safe.height + WorldRects::SLACK) << "past the safe area's top";
            for (int i = 0; i < Board().Count(); ++i)
                EXPECT_FALSE(WorldRects::Overlap(ribbon, WorldRects::Of(Slot(i).Transform()))) << "over tube " << i;
            // Closing the popup and waiting lets the next screen start from a closed popup, not
            // from one halfway through its animation.
            popup.Hide();
            Seconds(0.5f);
        }
    }
}
} // namespace
