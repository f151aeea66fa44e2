/*
 * Runs the banner walk with the real IronSource and AdMob managers over a demo ad service and
 * checks that a change of network never leaves two banners up. Fill rates decide which network has
 * an ad, and time is advanced by hand so that loads can finish. The recorder supplies what the
 * final state cannot show: the order in which banners went up and down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/google/GoogleAdsManager.h"
#include "ads/ironsource/IronSourceManager.h"
#include "engine/platform/Recorder.h"
#include "sdk/ads/DemoAdService.h"
#include "services/json/FileUtils.h"
#include "support/EngineFixture.h"

namespace {
using namespace Sloshkit;
using Networks = std::vector<std::string>;

// The banner walk over IronSource (tried first) and AdMob, each over its stand-in.
class BannerWalkTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject* root = Engine::GameObject::Create("AdsManager");
        Manager = root->AddComponent<AdsManager>();
        Manager->ironSource = Engine::GameObject::Create("IronSource", root)->AddComponent<IronSourceManager>();
        Manager->googleAds = Engine::GameObject::Create("Google", root)->AddComponent<GoogleAdsManager>();
        Frames(1);
        // IronSource has the higher priority and is asked first. Its banner has no id, which is
        // valid for that network, while AdMob's needs one.
        Manager->ProgressAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(std::string(
            R"({"data":[{"network":"ironsource","active":1,"priority":2,"maxReward":50,"appId":"key","banner":[{"name":"Ads_Banner_Event"}]},)"
            R"({"network":"google","active":1,"priority":1,"maxReward":50,"appId":"app","banner":[{"name":"Ads_Banner_Event","id":"b/1"}]}]})")));
    }
    static size_t Overlaps() { return Engine::Recorder::Count("ad-banner-overlap"); }

    AdsManager* Manager = nullptr;
};

TEST_F(BannerWalkTest, WhenTheWalkMovesToAnotherNetworkThePreviousBannerIsHiddenFirst) {
    // With a fill of 0 IronSource has nothing to offer, so the walk falls through to AdMob.
    DemoAds::Service::SetFill("ironsource", 0);
    Manager->ShowBanner(); // nothing has loaded yet
    Seconds(0.6f);
    EXPECT_EQ(DemoAds::Service::BannersUp(), Networks{"google"}) << "AdMob's banner went up as it loaded";

    DemoAds::Service::SetFill("ironsource", 1);
    // This request starts a new IronSource load, now with fill. Its banner is ready after the wait
    // but does not replace AdMob's by itself; the third request makes the switch.
    Manager->ShowBanner(); // IronSource's is asked for again
    Seconds(0.6f);
    EXPECT_EQ(DemoAds::Service::BannersUp(), Networks{"google"}) << "the banner up stays until the next request";
    Manager->ShowBanner(); // the next level starts
    EXPECT_EQ(DemoAds::Service::BannersUp(), Networks{"ironsource"});
    EXPECT_EQ(Engine::Recorder::Count("ad-banner", "google:down"), 1u);
    // The list of banners up would look the same had both been up for a moment, so the overlap
    // count is what proves the order.
    EXPECT_EQ(Overlaps(), 0u) << "AdMob's was hidden before IronSource's went up";

    Manager->HideBanner();
    EXPECT_TRUE(DemoAds::Service::BannersUp().empty());
}

} // namespace
