/*
 * Drives the play screen by taps and game time to check when its buttons and tubes refuse input:
 * during a pour, on a finished tube, and while no video is loaded. Rewarded buttons are followed
 * from the tap through the demo ad to the reward, and one test checks the theme's background.
 * Results are read back from the board, the save data, the recorded ad placement and the logged
 * events.
 */
#include "ads/ButtonRewardVideo.h"
#include "play/PlayFixture.h"
#include "sdk/ads/DemoAdService.h"

namespace {

TEST_F(PlayControllerTest, ReplayUndoAndTheExtraTubeWaitWhileAPourRuns) {
    StartAt(1); // {1,6,1,6}, {6,1,6,1}, empty
    TapTube(0);
    Seconds(0.3f);
    TapTube(2);
    Seconds(0.6f);
    // A one-layer pour lasts 1.7 s from the tap, so 0.6 s in, the three button taps below land in
    // the middle of it.
    ASSERT_TRUE(Play()->IsPour);
    TapObject(Ui().ButtonReplay->GetGameObject());
    TapObject(Ui().ButtonUndo->GetGameObject());
    TapObject(Ui().ButtonMoreBotte->GetGameObject());
    EXPECT_TRUE(Play()->IsPour);
    EXPECT_EQ(Board().History().size(), 1u);
    EXPECT_EQ(Data().NumUndo, 5);
    EXPECT_EQ(LastAdPlacement(), EventName::banner) << "no full-screen ad was asked for";
    Seconds(1.2f);
    EXPECT_FALSE(Play()->IsPour);
    // The top 6 of tube 0 arrived and stayed, so neither an undo nor a new deal got through.
    EXPECT_EQ(Board().At(2), (Tube{6, -1, -1, -1}));
    EXPECT_EQ(Board().At(0), (Tube{1, 6, 1, -1}));
}

TEST_F(PlayControllerTest, AFinishedTubeTakesNoTapSelectedOrNot) {
    StartAt(5);
    SetTube(0, {3, 3, 3, 3});
    SetTube(1, {2, 3, -1, -1});
    TapTube(0);
    EXPECT_EQ(Play()->CurrentBottle.Get(), nullptr);
    EXPECT_EQ(Sounds(Audio::EFFECT_CORRECT), 0u);
    TapTube(1);
    Seconds(0.3f);
    // Tube 1 shows a 3 on top, the finished tube's own colour, yet the tap neither pours nor moves
    // the selection.
    TapTube(0);
    EXPECT_EQ(Play()->CurrentBottle.Get(), &Slot(1));
    EXPECT_FALSE(Play()->IsPour);
    EXPECT_TRUE(Play()->BottleTemp->GetGameObject().ActiveSelf());
}

TEST_F(PlayControllerTest, TheChosenThemeBecomesThePlayBackground) {
    StartAt(5);
    const auto& backgrounds = GameController::PrefabController->SpritesBackground;
    // With equal sprites the last check would pass even if the refresh did nothing.
    ASSERT_NE(backgrounds[4], backgrounds[0]);
    Data().DefaultTheme = 4;
    Play()->RefreshThemes();
    EXPECT_EQ(Ui().ImageBackground->Sprite, backgrounds[4]);
}

TEST_F(PlayControllerTest, UndosInHandStayTappableWhileNoVideoIsLoaded) {
    DemoAds::Service::SetFill("*", 0); // no network loads a video
    StartAt(2);
    Data().NumUndo = 3;
    Ui().Reset();
    // The button looks for a video only at intervals, so two of them pass before its state is
    // read.
    Seconds(2 * Sloshkit::ButtonRewardVideo::CHECK_SECONDS);
    EXPECT_TRUE(Ui().ButtonUndo->Interactable()) << "three undos need no video";
    EXPECT_FALSE(Ui().ButtonMoreBotte->Interactable()) << "the extra tube does";
    Data().NumUndo = 0;
    Ui().Reset();
    Seconds(2 * Sloshkit::ButtonRewardVideo::CHECK_SECONDS);
    EXPECT_FALSE(Ui().ButtonUndo->Interactable()) << "with none left, an undo is a video";
}

TEST_F(PlayControllerTest, RewardedUndoAndExtraTubeGoThroughTheAdsWithTheirPlacements) {
    StartAt(2); // five tubes: the extra one goes to slot 5
    Data().NumUndo = 0;
    Ui().Reset();
    TapObject(Ui().ButtonUndo->GetGameObject());
    EXPECT_EQ(LastAdPlacement(), "Ads_Undo_Reward");
    EXPECT_EQ(Data().NumUndo, 0) << "nothing before the reward";
    GrantReward();
    EXPECT_EQ(Data().NumUndo, 5);
    EXPECT_EQ(Ui().TextUndo->Content, "5");
    EXPECT_FALSE(Ui().AdsUndo->ActiveSelf());
    EXPECT_EQ(Events("watchads_undo"), 1);

    Seconds(1.5f); // a rewarded button turns ready at its next check, 1.5 s apart
    TapObject(Ui().ButtonMoreBotte->GetGameObject());
    EXPECT_EQ(LastAdPlacement(), "Ads_Game_Reward");
    EXPECT_FALSE(Shown(5));
    GrantReward();
    EXPECT_TRUE(Shown(5));
    EXPECT_FALSE(Ui().ButtonMoreBotte->GetGameObject().ActiveSelf());
    EXPECT_EQ(Events("watchads_morebottle"), 1);
}

} // namespace
