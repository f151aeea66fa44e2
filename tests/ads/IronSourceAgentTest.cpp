/*
 * Checks the IronSource agent directly, without the ads manager: initialisation by ad kind, event
 * subscriptions, and the availability of the rewarded video. The agent is reached as a single
 * shared object, and its events arrive on a later frame rather than inside the call that caused
 * them. The tests therefore subscribe first, make a call, and run frames or seconds before they
 * look at the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/platform/Recorder.h"
#include "sdk/ads/DemoAdService.h"
#include "sdk/ironsource/Agent.h"
#include "support/EngineFixture.h"

namespace {
using IronSource::AdUnit;
using IronSource::Agent;

class IronSourceAgentTest : public EngineFixture {
protected:
    static Agent& TheAgent() { return Agent::Get(); }
    void Loaded() { Seconds(0.6f); } // the demo latency, then the event on the main thread
};

TEST_F(IronSourceAgentTest, AKindServesOnceStartedKeepsItsFirstKeyAndEveryLiveSubscriberHearsOnALaterFrame) {
    int failed = 0, first = 0, second = 0;
    // The returned subscription has to be kept in a variable, since dropping it ends the delivery,
    // as the reset further down shows.
    auto failures = TheAgent().Events.InterstitialAdLoadFailed.Subscribe([&](const IronSource::Error&) { ++failed; });
    TheAgent().LoadInterstitial();
    Frames(1);
    EXPECT_EQ(failed, 1) << "not initialised";

    TheAgent().Init("key-1", {AdUnit::Interstitial});
    // Interstitials keep key-1 and the new key is refused for them, while banners had not been
    // started and so begin with key-2.
    TheAgent().Init("key-2", {AdUnit::Interstitial, AdUnit::Banner});
    int refused = 0;
    for (const auto& line : GameLog) refused += line.find("interstitial is already initialised with another application key") != std::string::npos;
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(DemoAds::Service::Initializations("ironsource"), 2) << "the banner started with the second init";

    auto one = TheAgent().Events.InterstitialAdReady.Subscribe([&] { ++first; });
    auto two = TheAgent().Events.InterstitialAdReady.Subscribe([&] { ++second; });
    TheAgent().LoadInterstitial();
    Frames(1);
    EXPECT_EQ(first + second, 0) << "not before the load's latency";
    Loaded();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    two.reset();
    // An ad is already loaded, so one frame is enough here, unlike the first load, which needed
    // the full latency.
    TheAgent().LoadInterstitial(); // one is ready: ready again
    Frames(1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1) << "a dropped subscription hears nothing";
    EXPECT_EQ(failed, 1);
}

TEST_F(IronSourceAgentTest, AVideoIsAvailableAfterTheLatencyButNotOnScreenNorOfflineAndAFailedLoadIsTriedAgain) {
    // Collects the announcements in order, so the comparisons also catch a repeated or a missing
    // one.
    std::vector<bool> told;
    auto subscription = TheAgent().Events.RewardedVideoAvailabilityChanged.Subscribe([&](bool available) { told.push_back(available); });
    TheAgent().Init("key", {AdUnit::RewardedVideo});
    Loaded();
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(TheAgent().IsRewardedVideoAvailable());

    TheAgent().ShowRewardedVideo();
    // The direct query changes at once, whereas the subscriber hears of it only after the next
    // frame.
    EXPECT_FALSE(TheAgent().IsRewardedVideoAvailable());
    Frames(1);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    ASSERT_TRUE(DemoAds::Service::CloseShown());
    Loaded();
    EXPECT_EQ(told, (std::vector<bool>{true, false, true})) << "the next video loads by itself";

    Platform->Offline = true;
    EXPECT_FALSE(TheAgent().IsRewardedVideoAvailable());
    // The change of connection is announced only after a wait, so the test runs slightly longer
    // than WATCH_SECONDS each way: once for false, once for true.
    Seconds(Agent::WATCH_SECONDS + 0.1f);
    Platform->Offline = false;
    Seconds(Agent::WATCH_SECONDS + 0.1f);
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false, true}));

    // The video already loaded can still be shown; the setting affects the load that follows its
    // close.
    DemoAds::Service::SetFill("ironsource", 0);
    TheAgent().ShowRewardedVideo();
    ASSERT_TRUE(DemoAds::Service::CloseShown());
    Loaded();
    EXPECT_FALSE(TheAgent().IsRewardedVideoAvailable()) << "no fill";
    DemoAds::Service::SetFill("ironsource", 1);
    // A failed load is not repeated at once, so the test first waits out the retry delay and then
    // the latency of the new load.
    Seconds(Agent::RETRY_SECONDS);
    Loaded();
    EXPECT_TRUE(TheAgent().IsRewardedVideoAvailable());
    EXPECT_EQ(told.back(), true);
}

// Run under ThreadSanitizer too (-DTINTROVE_TSAN=ON).
TEST_F(IronSourceAgentTest, EventsDeliveredOnAWorkerThreadReachSubscribersOnlyOnTheMainThread) {
    DemoAds::Settings settings;
    settings.WorkerThreadEvents = true;
    DemoAds::Service::Configure(settings);
    // Stays equal to no thread until the callback runs, which lets the loop below stop as soon as
    // the event has been heard.
    std::thread::id heardOn;
    auto subscription = TheAgent().Events.InterstitialAdReady.Subscribe([&] { heardOn = std::this_thread::get_id(); });
    TheAgent().Init("key", {AdUnit::Interstitial});
    TheAgent().LoadInterstitial();
    Loaded();
    // The worker runs in real time, the frames on the virtual clock.
    for (int frame = 0; frame < 2000 && heardOn == std::thread::id(); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(heardOn, std::this_thread::get_id());
}

} // namespace
