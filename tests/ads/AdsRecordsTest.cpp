/*
 * Checks how ads documents become records: which spellings and ranges are accepted, what absent
 * keys leave behind, and when a unit is usable. Most tests map a short JSON text and inspect the
 * result or the JsonMappingError it raises. The remote check is tested apart from this, since it
 * answers with a problem text instead of throwing. The tests on tracking need a live AdsManager,
 * because a unit looks up its tracking record in the manager's table, and the last one compares
 * the packaged documents with the placement names in code.
 */
#include <gtest/gtest.h>

#include <set>

#include "ads/AdsConfigData.h"
#include "ads/AdsManager.h"
#include "ads/Tracking.h"
#include "engine/resources/Resources.h"
#include "services/events/EventName.h"
#include "services/json/FileUtils.h"
#include "support/EngineFixture.h"

namespace {
using namespace Sloshkit;

std::shared_ptr<AdsConfigData> Document(const std::string& text) { return FileUtils::LoadZipJsonData<AdsConfigData>(text); }

// Names must match exactly, case included, while a number is taken as it is: 3 becomes RewardVideo
// and 9 is kept although no name is tested for it. That makes a misspelt name an error but lets an
// unfamiliar number through.
TEST(AdsRecordsTest, AFormatIsItsExactNameOrItsValue) {
    auto document = Document(R"({"data":[{"reward":[{"adsFormat":"RewardVideo"},{"adsFormat":3},{"adsFormat":9}],
                                           "banner":[{"adsFormat":"Banner"}]}]})");
    const auto& reward = *document->data->at(0)->reward;
    EXPECT_EQ(reward[0]->adsFormat, AdsFormat::RewardVideo);
    EXPECT_EQ(reward[1]->adsFormat, AdsFormat::RewardVideo);
    EXPECT_EQ(static_cast<int32_t>(reward[2]->adsFormat), 9);
    EXPECT_EQ(document->data->at(0)->banner->at(0)->adsFormat, AdsFormat::Banner);
    for (const char* wrong : {R"({"data":[{"reward":[{"adsFormat":"rewardVideo"}]}]})", R"({"data":[{"reward":[{"adsFormat":"Reward"}]}]})"})
        EXPECT_THROW(Document(wrong), JsonMappingError) << wrong;
    // Key names are case-sensitive as well. The lower-case adsFormat holds "x", which would not
    // map, so the text loads only because that key is ignored here.
    auto tracking = FileUtils::LoadZipJsonData<TrackingNameData>(R"({"data":[{"AdsFormat":"Interstitial","adsFormat":"x"}]})");
    EXPECT_EQ(tracking->data->at(0)->AdsFormat, AdsFormat::Interstitial) << "tracking records spell it with a capital";
}

// Numbers fall back to 0, while strings and lists stay nullopt, so absent can be told apart from
// empty. The units in a list follow the same rule, as the empty banner object shows.
TEST(AdsRecordsTest, AnAbsentKeyLeavesTheConstructorValue) {
    auto document = Document(R"({"data":[{"banner":[{}]}]})");
    EXPECT_EQ(document->minLevel, 0);
    EXPECT_EQ(document->stepShowFullAds, 0);
    const AdsNetworkConfig& network = *document->data->at(0);
    EXPECT_EQ(network.network, std::nullopt);
    EXPECT_EQ(network.active, 0);
    EXPECT_EQ(network.maxReward, 0);
    EXPECT_EQ(network.appId, std::nullopt);
    EXPECT_EQ(network.interstitial, std::nullopt);
    const AdsConfigItem& unit = *network.banner->at(0);
    EXPECT_EQ(unit.name, std::nullopt);
    EXPECT_EQ(static_cast<int32_t>(unit.adsFormat), 0);
    EXPECT_EQ(unit.tracking, nullptr);
    // A key that is present with the wrong kind of value is not treated as absent: a quoted
    // number, a fraction and an array at the root each throw.
    EXPECT_THROW(Document(R"({"data":[{"active":"1"}]})"), JsonMappingError);
    EXPECT_THROW(Document(R"({"stepShowFullAds":2.5})"), JsonMappingError);
    EXPECT_THROW(Document("[]"), JsonMappingError);
}

// The two caps are optional because 0 and absent differ: interstitialsPerSession 0 is read as a
// cap of 0, while an absent or null key gives nullopt. The upper bounds are inclusive, so 3600
// seconds and 10000 per hour pass, while 3601 and 10001 do not.
TEST(AdsRecordsTest, ThePacingKeysAreReadWithinTheirBoundsAndAbsentOnesKeepTheRulesWithout) {
    AdsPacing absent = Document(R"({"data":[]})")->Pacing();
    EXPECT_EQ(absent.InterstitialMinLevel, 0);
    EXPECT_EQ(absent.RewardedGraceSeconds, 0);
    EXPECT_EQ(absent.PerSession, std::nullopt);
    EXPECT_EQ(absent.PerHour, std::nullopt);
    EXPECT_EQ(absent.BudgetFormats, RewardBudgetFormats::All);
    AdsPacing set = Document(R"({"interstitialMinLevel":3,"rewardedGraceSeconds":3600,"interstitialsPerSession":0,"interstitialsPerHour":10000,)"
                             R"("rewardBudgetFormats":"rewarded"})")
                        ->Pacing();
    EXPECT_EQ(set.InterstitialMinLevel, 3);
    EXPECT_EQ(set.RewardedGraceSeconds, 3600);
    EXPECT_EQ(set.PerSession, 0);
    EXPECT_EQ(set.PerHour, 10000);
    EXPECT_EQ(set.BudgetFormats, RewardBudgetFormats::Rewarded);
    EXPECT_EQ(Document(R"({"interstitialsPerHour":null})")->Pacing().PerHour, std::nullopt) << "null is absent";
    // Out of bounds or of another kind, the document does not map and the set-up in force stays.
    for (const char* bad : {R"({"interstitialMinLevel":-1})", R"({"interstitialMinLevel":1000002})", R"({"rewardedGraceSeconds":3601})",
                            R"({"rewardedGraceSeconds":1.5})", R"({"interstitialsPerSession":-1})", R"({"interstitialsPerHour":10001})",
                            R"({"interstitialsPerHour":"2"})", R"({"rewardBudgetFormats":"All"})", R"({"rewardBudgetFormats":1})"}) {
        // A plain throw check would not do, because the message is examined too: it has to name
        // the offending key.
        try {
            Document(bad);
            ADD_FAILURE() << bad << " was read";
        } catch (const JsonMappingError& error) {
            // Each text starts with a brace and a quote, so the key begins at index 2 and runs to
            // the next quote. For interstitialMinLevel that quote is at 22, which gives a length
            // of 20.
            std::string key = std::string(bad).substr(2, std::string(bad).find('"', 2) - 2);
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << "the line names the key: " << error.what();
        }
    }
}

// google and facebook need a non-empty id; other networks, even an unfamiliar one, pass without
// it. An empty name or network fails just like an absent one, and an id does not make up for it.
TEST(AdsRecordsTest, AUnitIsValidWithANameAndANetworkAndForTwoNetworksAnId) {
    struct Case {
        std::optional<std::string> name, network, id;
        bool valid;
    };
    const Case cases[] = {
        {"Ads_Replay_Event", "ironsource", "", true},
        {"Ads_Replay_Event", "ironsource", std::nullopt, true},
        {"Ads_Replay_Event", "unity", "", true},
        {"Ads_Replay_Event", "other", "", true},
        {"Ads_Replay_Event", "google", "", false},
        {"Ads_Replay_Event", "google", std::nullopt, false},
        {"Ads_Replay_Event", "facebook", "", false},
        {"Ads_Replay_Event", "google", "ca-app-pub-0/1", true},
        {"Ads_Replay_Event", "facebook", "1_2", true},
        {"", "ironsource", "x", false},
        {"", "google", "x", false},
        {std::nullopt, "unity", "x", false},
        {"Ads_Replay_Event", "", "x", false},
        {"Ads_Replay_Event", std::nullopt, "x", false},
    };
    for (const Case& test : cases) {
        AdsConfigItem unit;
        unit.name = test.name;
        unit.network = test.network;
        unit.id = test.id;
        EXPECT_EQ(unit.IsValid(), test.valid) << test.name.value_or("(null)") << " / " << test.network.value_or("(null)") << " / "
                                              << test.id.value_or("(null)");
    }
}

// A unit controller as an adapter makes one.
struct Unit : BaseAdsController {};

// Gives each test a manager but runs no frame, so the tracking table is whatever the test assigns.
// Units are not handed the manager; they find its table themselves.
class AdsTrackingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Manager = Engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }
    AdsManager* Manager = nullptr;
};

// The lookup skips the null entry and stops at the first record with a matching name, so "first"
// wins over "second". It overwrites the unit's own record even when nothing matches, which leaves
// null. Unit and document share the same item, so the change shows in both.
TEST_F(AdsTrackingTest, AUnitTakesTheFirstTrackingRecordOfItsNameInsteadOfItsOwn) {
    Manager->trackingNameData = FileUtils::LoadZipJsonData<TrackingNameData>(
        R"({"data":[null,{"name":"Ads_Undo_Reward","load":"first"},{"name":"Ads_Undo_Reward","load":"second"}]})");
    auto document = Document(R"({"data":[{"reward":[{"name":"Ads_Undo_Reward","tracking":{"name":"Ads_Undo_Reward","load":"own"}},
                                                   {"name":"Ads_Game_Reward","tracking":{"load":"own"}}]}]})");
    Unit undo, extraTube;
    undo.SetAdsConfig(document->data->at(0)->reward->at(0));
    extraTube.SetAdsConfig(document->data->at(0)->reward->at(1));
    ASSERT_NE(undo.GetAdsConfig()->tracking, nullptr);
    EXPECT_EQ(undo.GetAdsConfig()->tracking->load, "first");
    EXPECT_EQ(extraTube.GetAdsConfig()->tracking, nullptr) << "no record of that name: none, not its own";
    EXPECT_EQ(document->data->at(0)->reward->at(0)->tracking->load, "first") << "the document's record is changed in place";

    // The unit still holds "first" from the earlier call. Setting it up again without a table
    // clears that instead of keeping it.
    Manager->trackingNameData = nullptr; // no tracking document at all
    undo.SetAdsConfig(document->data->at(0)->reward->at(0));
    EXPECT_EQ(undo.GetAdsConfig()->tracking, nullptr);
}

// CheckDocument returns nullopt for a text it accepts and a description of the problem otherwise.
// An empty object passes: the check is about shape and value kinds, not about whether any network
// is listed.
TEST(AdsRecordsTest, TheRemoteCheckPassesAnyAdsSetUpAndRefusesWhatIsNone) {
    const auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    // The outer object, the data array and the inner object make three levels, and the brackets
    // add the rest: a depth of 10 needs seven pairs. This tests the limit from both sides, 10
    // accepted and 11 refused.
    const auto within = [](int depth) { // objects and arrays `depth` deep in all, in a key the record does not read
        std::string inner = "{\"note\": " + std::string(size_t(depth - 3), '[') + std::string(size_t(depth - 3), ']') + "}";
        return R"({"data": [)" + inner + "]}";
    };
    for (const std::string& good : {*Engine::Resources::LoadText("AdsConfig"), std::string(R"({"data": []})"), std::string("{}"),
                                    std::string(R"({"minLevel": -2147483648, "stepShowFullAds": 2147483647})"),
                                    std::string(R"({"data": [{"reward": [{"adsFormat": 9, "tracking": {"load": "x"}}]}]})"),
                                    within(AdsConfigData::MAX_DEPTH)})
        EXPECT_EQ(AdsConfigData::CheckDocument(good), std::nullopt) << good.substr(0, 80);
    // Each text is paired with a fragment its message must contain. The texts nested 200000 deep
    // must come back as an ordinary refusal, since a parser that recursed that far could exhaust
    // the stack.
    const std::pair<std::string, std::string> bad[] = {
        {"", "empty or null"},
        {"null", "empty or null"},
        {"[]", "expected an object"},
        {R"({"minLevel": 4)", "not valid JSON"},
        {R"({"minLevel": "4"})", "minLevel: expected a whole number"},
        {R"({"minLevel": 4.5})", "minLevel: expected a whole number"},
        {R"({"stepShowFullAds": 99999999999})", "within 32 bits"},
        {R"({"stepShowFullAds": 1e400})", "not valid JSON"},
        {R"({"data": [{"banner": [{"adsFormat": "banner"}]}]})", "a member name"},
        {R"({"data": {"network": "unity"}})", "data: expected an array"},
        {within(AdsConfigData::MAX_DEPTH + 1), "nests deeper than 10"},
        {nested(200000), "nests deeper than 10"},
        {R"({"data": )" + nested(200000) + "}", "nests deeper than 10"},
    };
    for (const auto& [text, problem] : bad) {
        const auto refused = AdsConfigData::CheckDocument(text);
        ASSERT_TRUE(refused) << text.substr(0, 80);
        EXPECT_NE(refused->find(problem), std::string::npos) << *refused;
    }
}

// The name lists are compared as whole vectors, so an active network must have exactly these
// placements in this order. Adding a placement in code therefore means updating both packaged
// documents and these lists.
TEST_F(AdsTrackingTest, ThePackagedDocumentsCoverEveryPlacementTheGameAsksFor) {
    auto config = Document(*Engine::Resources::LoadText("AdsConfig"));
    ASSERT_NE(config, nullptr);
    auto tracking = FileUtils::LoadZipJsonData<TrackingNameData>(Engine::Resources::LoadText("AdsTracking"));
    ASSERT_NE(tracking, nullptr);
    const std::vector<std::string> banners{EventName::banner};
    const std::vector<std::string> interstitials{EventName::ItAdsReplay, EventName::ItAdsNextLevel};
    const std::vector<std::string> rewards{EventName::RwAdsBuyTube, EventName::RwAdsUndo, EventName::RwAdsHint, EventName::RwAdsBonusCoin};
    auto names = [](const AdsConfigItems& units) {
        std::vector<std::string> found;
        for (const auto& unit : units.value_or(std::vector<std::shared_ptr<AdsConfigItem>>{})) {
            EXPECT_TRUE(unit->IsValid()) << unit->name.value_or("(null)");
            found.push_back(unit->name.value_or(""));
        }
        return found;
    };
    std::set<std::string> networks;
    for (const auto& entry : *config->data) {
        // The name is collected before inactive entries are skipped, so the later check on the
        // four networks includes those that are switched off.
        networks.insert(entry->network.value_or(""));
        if (entry->active != 1) continue;
        EXPECT_GT(entry->maxReward, 0) << *entry->network;
        EXPECT_FALSE(entry->appId.value_or("").empty()) << *entry->network;
        if (*entry->network != AdsManager::ADS_UNITY) {
            EXPECT_EQ(names(entry->banner), banners) << *entry->network;
        }
        EXPECT_EQ(names(entry->interstitial), interstitials) << *entry->network;
        EXPECT_EQ(names(entry->reward), rewards) << *entry->network;
    }
    EXPECT_EQ(networks, (std::set<std::string>{"google", "facebook", "ironsource", "unity"}));
    for (const auto* list : {&banners, &interstitials, &rewards})
        for (const std::string& placement : *list) EXPECT_NE(tracking->Find(placement), nullptr) << placement;
    EXPECT_EQ(tracking->Find(EventName::banner)->impression, EventName::AdsBannerImpression);
    EXPECT_EQ(tracking->Find(EventName::RwAdsBuyTube)->fail, EventName::AdsRewardBuyTubeFail);
    EXPECT_EQ(tracking->Find(EventName::ItAdsNextLevel)->load, EventName::AdsNextGameLoad);
    EXPECT_EQ(tracking->Find(EventName::RwAdsHint)->rewarded, "hint_Reward__rewarded");
}

} // namespace
