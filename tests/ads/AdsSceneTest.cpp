/*
 * Checks the AdsManager in two settings: placed in the game's load scene with the packaged
 * documents, and started alone over a temporary resource folder. The first follows the whole
 * start-up, from the singleton to the networks and their loaded units. The second feeds it
 * tracking documents that are absent or malformed and expects null tracking and one warning each
 * time.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ads/AdsManager.h"
#include "engine/resources/Resources.h"
#include "services/events/EventName.h"
#include "support/GameFixture.h"

namespace {

class AdsSceneTest : public GameFixture {};

TEST_F(AdsSceneTest, TheLoadSceneHoldsTheManagerWhichOutlivesItWithTheTrackingRead) {
    StartAt(0);
    auto* placed = Engine::SceneManager::FindObjectOfType<Sloshkit::AdsManager>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(Sloshkit::AdsManager::Instance(), placed) << "the singleton finds the placed one";
    EXPECT_TRUE(placed->GetGameObject().GetScene()->IsPersistent());
    ASSERT_NE(placed->trackingNameData, nullptr);
    EXPECT_NE(placed->trackingNameData->Find(EventName::banner), nullptr);
    EXPECT_TRUE(placed->IsInited) << "the packaged set-up arrived through the remote configuration";
    ASSERT_EQ(placed->Networks().size(), 3u) << "ironsource, google and unity of the packaged networks have a manager; facebook is inactive";
    EXPECT_EQ(placed->Networks()[0].Get(), placed->ironSource.Get()) << "by priority";
    EXPECT_EQ(placed->Networks()[1].Get(), placed->googleAds.Get());
    EXPECT_EQ(placed->Networks()[2].Get(), placed->unityAdsManager.Get());
    const Sloshkit::BaseNetworkAdsManager& unity = *placed->unityAdsManager;
    // These counts match the two interstitial and four rewarded placements that the packaged
    // document lists for an active network.
    EXPECT_EQ(unity.interstitialAdsControllers.size(), 2u);
    EXPECT_EQ(unity.rewardAdsControllers.size(), 4u);
    for (const auto* units : {&unity.interstitialAdsControllers, &unity.rewardAdsControllers})
        for (const auto& unit : *units) EXPECT_TRUE(unit->IsLoaded()) << "the SDK knows the packaged placement " << *unit->GetAdsConfig()->id;
}

} // namespace

namespace {

// The manager started over a resource folder of the test's own making.
class AdsTrackingResourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id and the test name keep the folders of test runs going on side by side
        // apart.
        Folder = std::filesystem::path(::testing::TempDir()) /
                 ("ads-resources-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Folder);
        Engine::Resources::SetRoot(Folder);
        Engine::Debug::SetSink([this](Engine::LogLevel level, const std::string&) {
            if (level != Engine::LogLevel::Info) ++Warnings;
        });
    }
    void TearDown() override {
        Engine::Debug::SetSink(nullptr);
        // The resource root outlives the test, so it is put back before the folder is deleted;
        // later tests would otherwise read from a path that is gone.
        Engine::Resources::SetRoot(TINTROVE_SOURCE_RESOURCES);
        std::filesystem::remove_all(Folder);
        EngineFixture::TearDown();
    }
    Sloshkit::AdsManager& Start() {
        auto* manager = Engine::GameObject::Create("AdsManager")->AddComponent<Sloshkit::AdsManager>();
        Frames(1);
        return *manager;
    }
    std::filesystem::path Folder;
    int Warnings = 0;
};

// The null case has to come first, because the file written by a later case stays in the folder.
// Null stands for no file at all, which differs from the empty file of the second case.
TEST_F(AdsTrackingResourceTest, AMissingOrBrokenTrackingDocumentLeavesNoTrackingAndOneLine) {
    for (const char* text : {static_cast<const char*>(nullptr), "", "[1]", "{\"data\":5}", "{"}) {
        Warnings = 0;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the manager starts.
        if (text) std::ofstream(Folder / "AdsTracking.json") << text;
        Sloshkit::AdsManager& manager = Start();
        EXPECT_EQ(manager.trackingNameData, nullptr) << (text ? text : "(missing)");
        EXPECT_EQ(Warnings, 1) << (text ? text : "(missing)");
        // This destroys the engine that holds the manager, so the reference must not be used past
        // this point.
        World.reset(); // a fresh engine for the next case
        World.emplace();
        Engine::Platform::Install(std::make_unique<Engine::HeadlessPlatform>());
    }
}

} // namespace
