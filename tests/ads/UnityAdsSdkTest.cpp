/*
 * Pins down the contract of the Unity Ads layer itself, without the ads manager: which callbacks
 * listeners hear, in what order, when and on which thread. A test registers a Heard listener,
 * calls Advertisement, moves the virtual clock with Frames and Loaded, and compares the whole list
 * of calls, so an extra or missing callback fails as surely as a wrong one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ads/DemoAdService.h"
#include "sdk/unity/UnityAds.h"
#include "support/EngineFixture.h"

namespace {
using UnityAds::Advertisement;

// Writes down every callback it hears, and on which thread.
struct Heard : UnityAds::Listener {
    void PlacementReady(const std::string& id) override { Add("ready " + id); }
    // The message is left out, so the expected lists do not depend on its wording.
    void AdsError(const std::string&) override { Add("error"); }
    void ShowStarted(const std::string& id) override { Add("start " + id); }
    void ShowFinished(const std::string& id, UnityAds::ShowResult result) override {
        // Indexed by the enum's value, so the names must keep the order of ShowResult.
        static const char* const NAMES[] = {"failed", "skipped", "finished"};
        Add("finish " + id + " " + NAMES[static_cast<int>(result)]);
    }
    // Both lists grow together: Threads[i] is the thread that made Calls[i].
    void Add(const std::string& call) {
        Calls.push_back(call);
        Threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Calls;
    std::vector<std::thread::id> Threads;
};
using Calls = std::vector<std::string>;

class UnityAdsSdkTest : public EngineFixture {
protected:
    std::shared_ptr<Heard> Listen() {
        auto listener = std::make_shared<Heard>();
        Advertisement::AddListener(listener);
        return listener;
    }
    void Loaded() { Seconds(0.6f); }
};

TEST_F(UnityAdsSdkTest, EveryListenerHearsOnceLaterAndReadyComesAgainAfterAShowAndForALoadOfAReadyPlacement) {
    Advertisement::Initialize("game", false);
    auto first = Listen();
    auto second = Listen();
    Advertisement::AddListener(second);
    Advertisement::AddListener(std::make_shared<Heard>()); // gone at once: nobody to call
    Advertisement::Load("Rewarded_Android");
    Loaded();
    EXPECT_TRUE(Advertisement::IsReady("Rewarded_Android"));
    // Already ready, so the answer needs no new load, yet it still waits for the next frame: the
    // count stays 1 until then.
    Advertisement::Load("Rewarded_Android");
    EXPECT_EQ(first->Calls.size(), 1u) << "never within the call";
    Frames(1);
    Advertisement::Show("Rewarded_Android");
    EXPECT_FALSE(Advertisement::IsReady("Rewarded_Android"));
    Frames(1);
    ASSERT_TRUE(DemoAds::Service::CompleteShown());
    Frames(1);
    Loaded();
    // The first two come from the two Load calls, start and finish from the show, and the last
    // ready without a further Load.
    const Calls expected{"ready Rewarded_Android", "ready Rewarded_Android", "start Rewarded_Android", "finish Rewarded_Android finished",
                         "ready Rewarded_Android"};
    EXPECT_EQ(first->Calls, expected);
    EXPECT_EQ(second->Calls, expected) << "added twice, heard once";
}

TEST_F(UnityAdsSdkTest, AMisuseIsOneErrorAndOneLine) {
    struct Case {
        const char* what;
        bool initialize;
        void (*call)(const std::string&);
        const char* placement;
        Calls heard;
    };
    // The first case must stay first: the SDK is not shut down between cases, so a load before the
    // start is only possible until the second one initializes it.
    const Case cases[] = {
        {"a load before the start", false, &Advertisement::Load, "Rewarded_Android", {"error"}},
        {"a load of an unknown placement", true, &Advertisement::Load, "Banner_Android", {"error"}},
        {"a show of an unknown placement", true, &Advertisement::Show, "Nope", {"error"}},
        {"a show of a placement not loaded", true, &Advertisement::Show, "Interstitial_Android", {"finish Interstitial_Android failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log carries over between cases, and the count below is for one case alone.
        GameLog.clear();
        if (c.initialize) Advertisement::Initialize("game", false);
        auto listener = Listen();
        c.call(c.placement);
        Loaded();
        EXPECT_EQ(listener->Calls, c.heard);
        // Showing a placement that is known but not loaded is a failed finish, with no error and
        // no log line.
        EXPECT_EQ(GameLog.size(), c.heard[0] == "error" ? 1u : 0u);
        EXPECT_FALSE(DemoAds::Service::FullScreenShown());
    }
}

TEST_F(UnityAdsSdkTest, AFailedLoadIsTriedAgainByTheSdk) {
    Advertisement::Initialize("game", false);
    auto listener = Listen();
    DemoAds::Service::SetFill("Interstitial_Android", 0);
    Advertisement::Load("Interstitial_Android");
    Loaded();
    EXPECT_EQ(listener->Calls, Calls{"error"});
    // Load is not called again, so the ready below can only come from the SDK's own retry.
    DemoAds::Service::SetFill("Interstitial_Android", 1);
    Seconds(static_cast<float>(Advertisement::RETRY_SECONDS) - 1);
    EXPECT_EQ(listener->Calls, Calls{"error"}) << "not yet";
    Seconds(1);
    Loaded();
    EXPECT_EQ(listener->Calls, (Calls{"error", "ready Interstitial_Android"}));
    // The failed request and one retry; more would mean it retries too often.
    EXPECT_EQ(Engine::Recorder::Count("ad-request", "interstitial"), 2u);
}

// Run under ThreadSanitizer too (-DTINTROVE_TSAN=ON).
TEST_F(UnityAdsSdkTest, ListenersHearOnTheMainThreadWhenTheServiceAnswersFromAWorker) {
    DemoAds::Settings settings;
    settings.WorkerThreadEvents = true;
    DemoAds::Service::Configure(settings);
    Advertisement::Initialize("game", false);
    auto listener = Listen();
    Advertisement::Load("Rewarded_Android");
    Loaded();
    // The worker runs in real time, the frames on the virtual clock.
    for (int frame = 0; frame < 2000 && listener->Calls.empty(); ++frame) {
        Frames(1);
        // Gives the worker real time; 2000 turns of at least a millisecond bound the wait at no
        // less than two seconds before the test gives up.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // An ASSERT, because Threads[0] below needs at least one call.
    ASSERT_EQ(listener->Calls, Calls{"ready Rewarded_Android"});
    EXPECT_EQ(listener->Threads[0], std::this_thread::get_id());
}

} // namespace
