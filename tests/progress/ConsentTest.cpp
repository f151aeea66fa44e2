/*
 * Checks how a build's policy and the answers kept in the store together decide what the player
 * has agreed to and what is still asked. The fixture gives a test an in-memory store and a world;
 * replacing the world while the store stays open stands for a restart of the game. The first test
 * runs a table of policies and answers through such a restart. The others work on the store
 * directly, checking the text written under a key, the calls to a listener, and a stored text that
 * is no answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/Consent.h"
#include "support/LogCapture.h"

namespace {

// An empty in-memory store and a new world for each case.
class ConsentTest : public ::testing::Test, protected LogCapture {
protected:
    void SetUp() override {
        World.emplace();
        Engine::PlayerPrefs::OpenInMemory();
        StartCapture();
    }
    void TearDown() override {
        World.reset();
        Engine::PlayerPrefs::Close();
        StopCapture();
    }
    std::optional<Engine::World> World;
};

// What each answer means under each policy. An unanswered question under the asking policy waits;
// with the question off the Parts' start holds; a child-directed build overrides what is stored.
TEST_F(ConsentTest, ThePolicyAndTheStoredAnswersDecideWhatTheGameMayDoAndWhatItAsks) {
    using Answer = std::optional<bool>;
    struct Case {
        const char* name;
        Consent::Policy policy;
        Answer storedAds, storedUsage;
        // Expected after the restart: an empty value means still undecided, which is different
        // from false, a refusal.
        Answer ads, usage;
        bool asksAds, asksUsage;
    };
    const std::vector<Case> cases{
        {"asked, unanswered", {true, false}, {}, {}, {}, {}, true, true},
        {"asked, ads answered", {true, false}, false, {}, false, {}, false, true},
        {"asked, both answered", {true, false}, true, true, true, true, false, false},
        {"not asked, unanswered", {false, false}, {}, {}, true, false, false, false},
        {"not asked, answered before", {false, false}, false, true, false, true, false, false},
        {"child-directed, unanswered", {true, true}, {}, {}, false, false, false, false},
        {"child-directed, answered yes", {true, true}, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Clears the previous row's answers. Going down before up keeps the calls paired with the
        // framework's own SetUp before the loop and TearDown after it.
        TearDown();
        SetUp();
        Consent::SetPolicy(c.policy);
        if (c.storedAds) Consent::AnswerAds(*c.storedAds);
        if (c.storedUsage) Consent::AnswerUsage(*c.storedUsage);
        // emplace destroys the old world before building the new one and leaves the store open, so
        // the answers checked below outlive the world they were given in.
        World.emplace(); // a new run over the same store
        Consent::SetPolicy(c.policy);
        EXPECT_EQ(Consent::AdsPersonalised(), c.ads) << c.name;
        EXPECT_EQ(Consent::UsageShared(), c.usage) << c.name;
        // An undecided answer counts as no here: in the first row UsageShared is empty and
        // SharesUsage is false.
        EXPECT_EQ(Consent::SharesUsage(), c.usage.value_or(false)) << c.name;
        EXPECT_EQ(Consent::Asks(Consent::Question::Ads), c.asksAds) << c.name;
        EXPECT_EQ(Consent::Asks(Consent::Question::Usage), c.asksUsage) << c.name;
    }
}

TEST_F(ConsentTest, AnswersLiveUnderTheirOwnKeysAndAreToldToTheListenersWhileTheyLive) {
    std::vector<std::string> heard;
    auto owner = std::make_unique<Engine::Object>();
    Consent::OnAnswer(Engine::Ref<Engine::Object>(owner.get()), [&](Consent::Question question, const std::string& text) {
        heard.push_back((question == Consent::Question::Ads ? "ads " : "usage ") + text);
    });
    Consent::AnswerAds(false);
    Consent::AnswerUsage(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Consent::ADS_KEY), Consent::LIMITED);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Consent::USAGE_KEY), Consent::YES);
    EXPECT_EQ(heard, (std::vector<std::string>{"ads limited", "usage yes"}));
    // Destroying the owner is the whole unsubscription; the third answer then leaves the count at
    // 2.
    owner.reset();
    Consent::AnswerAds(true);
    EXPECT_EQ(heard.size(), 2u) << "a listener whose owner is gone hears nothing";
}

TEST_F(ConsentTest, AStoredTextThatAnswersNothingIsAskedAgainWithOneLine) {
    Engine::PlayerPrefs::SetString(Consent::ADS_KEY, "sure");
    EXPECT_EQ(Consent::AdsPersonalised(), std::nullopt);
    EXPECT_TRUE(Consent::Asks(Consent::Question::Ads));
    EXPECT_EQ(Consent::AdsPersonalised(), std::nullopt);
    size_t lines = 0;
    // Counts just the lines naming the key, so unrelated logging cannot disturb the result: three
    // reads of the bad text, one line.
    for (const std::string& line : GameLog) lines += line.find(Consent::ADS_KEY) != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u);
}

} // namespace
