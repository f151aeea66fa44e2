/*
 * Checks whose ad events the module answers to when the agent is shared: it must react to its own
 * shows and banners and ignore those another user starts. Time moves only as the tests ask: Loaded
 * waits out a load, a show starts through the module or straight on the agent, CompleteShown ends
 * it, and Frames hands the resulting events on. The order of these steps matters, because the
 * assertions between them pin the frame in which each effect appears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ads/direct/IronSourceModule.h"
#include "engine/platform/Recorder.h"
#include "sdk/ads/DemoAdService.h"
#include "sdk/ironsource/Agent.h"
#include "services/AnalyticsController.h"
#include "support/EngineFixture.h"
#include "support/FirebaseEvents.h"

namespace {
using Sloshkit::IronSourceModule;

// The module placed in a scene of its own with the analytics component. The agent's other user,
// as the mediation layer's adapter is, shows and loads through the agent itself.
class IronSourceModuleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Module = Engine::GameObject::Create("IronSourceModule")->AddComponent<IronSourceModule>();
        Module->Analytics = Engine::GameObject::Create("Analytics")->AddComponent<AnalyticsController>();
        Frames(1);
    }
    static IronSource::Agent& Agent() { return IronSource::Agent::Get(); }
    void Loaded() { Seconds(0.6f); } // the demo latency, then the event on the main thread
    // Something else shows through the agent, watched to the end.
    void OtherShow(void (IronSource::Agent::*show)()) {
        Loaded();
        (Agent().*show)();
        Frames(1);
        // A failed ASSERT here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(DemoAds::Service::CompleteShown());
        Frames(3);
    }
    static long Logged(const std::string& event) {
        auto names = FirebaseEventNames();
        return std::count(names.begin(), names.end(), event);
    }

    IronSourceModule* Module = nullptr;
};

TEST_F(IronSourceModuleTest, ACallbackRunsOnceAFrameAfterItsOwnShowEndsAndForNoOtherShow) {
    using Show = void (IronSourceModule::*)(std::function<void()>);
    using Ready = bool (IronSourceModule::*)() const;
    // Pointers to members let one test body run for both formats, through the module and through
    // the agent.
    struct Kind {
        const char* Name;
        Show ModuleShow;
        Ready ModuleReady;
        void (IronSource::Agent::*AgentShow)();
        const char* Event;
    };
    const Kind kinds[] = {
        {"interstitial", &IronSourceModule::ShowInterstitial, &IronSourceModule::IsInterReady, &IronSource::Agent::ShowInterstitial,
         "watch_ads_interstitial"},
        {"rewarded", &IronSourceModule::ShowRewarded, &IronSourceModule::IsRewardReady, &IronSource::Agent::ShowRewardedVideo, "watch_ads_reward"},
    };
    for (const Kind& kind : kinds) {
        // The fixture has already been set up once, so each kind tears down first; the framework's
        // own TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        int runs = 0;
        // Taken after SetUp, which puts a new module in the pointer.
        IronSourceModule& module = *Module;
        ASSERT_FALSE((module.*kind.ModuleReady)()) << kind.Name;
        (module.*kind.ModuleShow)([&runs] { ++runs; });
        EXPECT_EQ(Logged(kind.Event), 0) << kind.Name << ": nothing was ready";
        OtherShow(kind.AgentShow);
        // Had the refused request kept its callback, the end of the other show would have run it
        // and made this 1.
        EXPECT_EQ(runs, 0) << kind.Name << ": a request with nothing ready keeps nothing";

        Loaded();
        ASSERT_TRUE((module.*kind.ModuleReady)()) << kind.Name;
        (module.*kind.ModuleShow)([&runs] { ++runs; });
        // Logged within the call, before any frame; the other user's earlier show added nothing to
        // the count.
        EXPECT_EQ(Logged(kind.Event), 1) << kind.Name;
        Frames(1);
        ASSERT_TRUE(DemoAds::Service::CompleteShown());
        // Counted before the frame that delivers the close, so only a load caused by that close
        // can raise it by one.
        size_t asked = Engine::Recorder::Count("ironsource-load", "interstitial");
        Frames(1); // the agent's events arrive
        EXPECT_EQ(runs, 0) << kind.Name;
        if (kind.AgentShow == &IronSource::Agent::ShowInterstitial) {
            EXPECT_EQ(Engine::Recorder::Count("ironsource-load", "interstitial"), asked + 1) << "a new interstitial at once";
        }
        Frames(1);
        EXPECT_EQ(runs, 1) << kind.Name << ": one frame later";

        // A callback left in place after its run would be called again here and give 2.
        OtherShow(kind.AgentShow);
        EXPECT_EQ(runs, 1) << kind.Name << ": another show's end runs no callback";
    }
}

TEST_F(IronSourceModuleTest, OnlyABannerTheModuleAskedForIsShownWhenItLoads) {
    // The other user's banner loads, is shown and hidden, then loads again.
    Agent().LoadBanner(IronSource::BannerSize::Smart, IronSource::BannerPosition::Bottom);
    Loaded();
    // Any banner load on the agent sets this flag, so it cannot tell whose banner it was.
    EXPECT_TRUE(Module->IsLoadBanner);
    EXPECT_FALSE(DemoAds::Service::BannerShown()) << "loaded, not asked for";
    Agent().DisplayBanner();
    Agent().HideBanner();
    Agent().LoadBanner(IronSource::BannerSize::Smart, IronSource::BannerPosition::Bottom);
    Frames(2);
    EXPECT_FALSE(DemoAds::Service::BannerShown()) << "hidden stays hidden";

    Module->LoadBanner();
    // Two frames are enough without Loaded, since a banner is already there.
    Frames(2);
    EXPECT_TRUE(DemoAds::Service::BannerShown()) << "its own, at once, with IsLoadBanner already set";
    Module->HideBanner();
    EXPECT_FALSE(DemoAds::Service::BannerShown());
}

} // namespace
