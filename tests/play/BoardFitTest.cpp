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
            if (!Slot(i).GetGameObject().ActiveInHierarchy()) continue;
            ++shown;
            Engine::Rect tube = WorldRects::Of(Slot(i).Transform());
            EXPECT_TRUE(WorldRects::Inside(tube, safe)) << what << ": tube " << i;
            EXPECT_LE(tube.y + tube.height, top.y + WorldRects::SLACK) << what << ": tube " << i << " reaches the top bar";
            EXPECT_GE(tube.y, bottom.y + bottom.height - WorldRects::SLACK) << what << ": tube " << i << " reaches the bottom bar";
            for (const Engine::Graphic* control : controls)
                EXPECT_FALSE(WorldRects::Overlap(tube, WorldRects::Of(control->Transform())))
                    << what << ": tube " << i << " under " << control->GetGameObject().Name;
        }
        EXPECT_EQ(shown, PlayController::SLOT_COUNT) << what;
    }
    // A tube's width in canvas units (1080 across a phone).
    float TubeWidth(int slot) {
        return WorldRects::Of(Slot(slot).Transform()).width / Play()->GetGameObject().Transform().LocalScale.x;
    }
};

TEST_F(BoardFitTest, AFullBoardFitsBetweenTheBarsAndTheStuckNoticeOnEveryScreenShape) {
    StartAt(25);
    Seconds(1.2f);
    ASSERT_TRUE(DemoAds::Service::BannerShown()) << "the banner lifts the bottom bar";
    ShowBoard(FullStuckBoard());
    Seconds(BoardCoach::SLIDE_SECONDS + 0.1f);
    ASSERT_TRUE(Ui().Coach->Notice->ActiveInHierarchy()) << "the stuck notice, which moves with the bottom bar";
    const WorldRects::ScreenCase screens[] = {
        {"phone", {1080, 1920}, std::nullopt},
        {"notched tall phone", {1080, 2400}, Engine::Rect{0, 132, 1080, 2148}},
        {"tablet", {1536, 2048}, std::nullopt},
        {"landscape", {1920, 1080}, std::nullopt},
    };
    for (const auto& s : screens) {
        Platform->Screen = s.Screen;
        Platform->Safe = s.Safe;
        Frames(2);
        ExpectTubesClear(s.Name);
        EXPECT_GE(TubeWidth(0), MIN_TUBE_WIDTH) << s.Name << ": still easy to tap";
    }
    // A board of one row has room to spare: it keeps its full size.
    std::vector<Tube> oneRow = FullStuckBoard();
    oneRow.resize(5);
    ShowBoard(oneRow);
    Frames(2);
    EXPECT_FLOAT_EQ(TubeWidth(0), TubeTemplate::WIDTH * BoardFitter::MAX_SCALE);
}
} // namespace
