/*
 * Drives the game's sound, vibration and ad controllers and judges them mostly by what
 * Engine::Recorder logged, counted by kind ("sound", "loop", "haptic", "audio-paused") and
 * sometimes by clip or strength. Settings are changed directly in the saved game data, then frames
 * are run so that fades, repeats and timers can advance. The counts run on from the clearing in
 * SetUp, so later checks in a test include what its earlier steps logged.
 */
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "ads/AdsManager.h"
#include "services/json/FileUtils.h"
#include "engine/time/Time.h"
#include "sdk/ads/DemoAdService.h"
#include "shell/AudioController.h"
#include "shell/base/DataResources.h"
#include "shell/GameController.h"
#include "support/GameFixture.h"

namespace {
namespace Audio = DATA_RESOURCES::AUDIO;

class AudioAndAdsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartAt(5);
        // Comes after StartAt so that sounds logged while the level starts don't upset the exact
        // counts below.
        Engine::Recorder::Clear();
    }
    AudioController& Sound() { return *GameController::AudioController; }
    // A reference, so a switch set through it changes the shared settings themselves and no
    // controller has to be told.
    DataGame& Data() { return Preference::Instance().DataGame; }
};

TEST_F(AudioAndAdsTest, TheSwitchesAreReadAtEveryCall) {
    Data().IsSound = false;
    Sound().PlayOneShot(Audio::EFFECT_CLICK);
    EXPECT_EQ(Engine::Recorder::Count("sound"), 0u);
    // Must be checked before the first click with sound on, since this expects the clip to have no
    // entry yet.
    EXPECT_EQ(Sound().AudioClips.count(Audio::EFFECT_CLICK), 0u) << "not even loaded";
    Data().IsSound = true;
    Sound().PlayOneShot(Audio::EFFECT_CLICK);
    Sound().PlayOneShot(Audio::EFFECT_TING); // two in one frame: both play, mixed
    EXPECT_EQ(Engine::Recorder::Count("sound"), 2u);
    Data().IsVibrate = false;
    Sound().PlayVibrate();
    Sound().PlayDeadVibrate();
    EXPECT_EQ(Engine::Recorder::Count("haptic"), 0u);
    Data().IsVibrate = true;
    Sound().PlayDeadVibrate();
    // Exactly one also shows that the two calls made with vibration off were dropped, not kept for
    // later.
    EXPECT_EQ(Engine::Recorder::Count("haptic", "heavy"), 1u);
    // With a single clip in the list the random choice is certain, so the count can be exact.
    Sound().PlayRandom({Audio::EFFECT_TADA});
    EXPECT_EQ(Engine::Recorder::Count("sound", Audio::EFFECT_TADA), 1u);
    Sound().PlayOneShot("Audios/Effect/missing");
    EXPECT_FALSE(Sound().CheckClipExist("Audios/Effect/missing"));
}

TEST_F(AudioAndAdsTest, ALoopDuringAFadeCancelsItAndPlaysAtFullVolume) {
    Sound().StopBackgroundMusic(Audio::EFFECT_WATER);
    Seconds(0.25f);
    EXPECT_LT(Sound().AudioSource().Volume(), 0.7f);
    Sound().PlayLoop(Audio::EFFECT_WATER);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Sound().AudioSource().Volume(), 1);
    EXPECT_EQ(Engine::Recorder::Count("loop", Audio::EFFECT_WATER), 1u);
    EXPECT_EQ(Engine::Recorder::Count("stop"), 0u) << "the cancelled fade never stops the output";
}

TEST_F(AudioAndAdsTest, ALoopedEffectRepeatsUntilItIsTakenOffTheList) {
    Sound().PlayLoopSoundEffect(Audio::EFFECT_CLICK); // 0.06 s long
    Seconds(0.5f);
    size_t plays = Engine::Recorder::Count("sound", Audio::EFFECT_CLICK);
    // 0.5 / 0.06 gives about 8.3 repeats; a bound of 7 leaves room for repeats that start slightly
    // late.
    EXPECT_GE(plays, 7u);
    Sound().StopLoopSoundEffect(Audio::EFFECT_CLICK);
    Seconds(0.5f);
    // One extra play is allowed for a repeat already under way when the clip is taken off.
    EXPECT_LE(Engine::Recorder::Count("sound", Audio::EFFECT_CLICK), plays + 1);
}

TEST_F(AudioAndAdsTest, AFullScreenAdHoldsWhatPlaysAndLetsItGoOnAfter) {
    // Waits at most 180 frames for a rewarded video; if none has loaded by then, the
    // FullScreenShown check fails.
    for (int frame = 0; frame < 180 && !Sloshkit::AdsManager::Instance()->IsHasRewardVideo(); ++frame) Frames(1);
    Sound().PlayLoop(Audio::EFFECT_WATER);
    Sound().PlayLoopSoundEffect(Audio::EFFECT_CLICK);
    GameController::AdsController->ShowRewarded("Ads_Undo_Reward", [] {});
    ASSERT_TRUE(DemoAds::Service::FullScreenShown());
    Frames(1); // the app hears of the ad once the frame that asked for it has ended
    EXPECT_EQ(Engine::Recorder::Count("audio-paused", "true"), 1u);
    const size_t clicks = Engine::Recorder::Count("sound", Audio::EFFECT_CLICK);
    Seconds(0.5f);
    EXPECT_EQ(Engine::Recorder::Count("sound", Audio::EFFECT_CLICK), clicks) << "the looped effect waits under the ad";
    ASSERT_TRUE(DemoAds::Service::CloseShown());
    // No frame is run after closing, so the resume has to be logged within CloseShown itself.
    EXPECT_EQ(Engine::Recorder::Count("audio-paused", "false"), 1u);
    Seconds(0.5f);
    EXPECT_GT(Engine::Recorder::Count("sound", Audio::EFFECT_CLICK), clicks) << "and repeats again after it";
}

TEST_F(AudioAndAdsTest, WhileAdsAreSwitchedOffNoRequestIsServedOrCounted) {
    AdsController& ads = *GameController::AdsController;
    // The operator's off switch: online, a set-up without networks leaves the manager not ready.
    Sloshkit::AdsManager::Instance()->ProgressAdsConfig(Sloshkit::FileUtils::LoadZipJsonData<Sloshkit::AdsConfigData>(std::string(R"({"data":[]})")));
    // Rules out the timer as the reason why the interstitial below isn't shown.
    EXPECT_TRUE(ads.AvaiWatchInter()) << "the first interstitial request after launch passes the timer";
    bool rewarded = false;
    ads.ShowInterstitial("Ads_Replay_Event");
    ads.ShowRewarded("Ads_Undo_Reward", [&] { rewarded = true; });
    Seconds(1);
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(ads.IsShowInter);
    EXPECT_EQ(Sloshkit::AdsManager::Instance()->TotalCountShowFullAds(), 0);
    float before = ads.TimeWatchAds;
    Engine::Time::SetTimeScale(0.5f);
    Seconds(1);
    // At half speed, one second of frames adds 0.5 to the timer, not 1.
    EXPECT_NEAR(ads.TimeWatchAds, before + 0.5f, 0.02f) << "the timer runs on game time";
}

} // namespace
