/*
 * Takes the analytics component through an unanswered, a refused and a granted usage question and
 * checks what reaches Firebase and Facebook at each stage. Events logged without a yes are
 * dropped, while the component's own start is held back and sent once the yes arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "puzzle/progress/Consent.h"
#include "sdk/facebook/Sdk.h"
#include "sdk/firebase/Analytics.h"
#include "services/AnalyticsController.h"
#include "services/events/EventName.h"
#include "support/EngineFixture.h"
#include "support/FirebaseEvents.h"

namespace {

// The analytics component for a player who has not answered the usage question yet.
class ConsentAnalyticsTest : public EngineFixture {
protected:
    // Set in the constructor, so it is in place before SetUp runs the base fixture's set-up.
    ConsentAnalyticsTest() { AnswersConsent = false; }
    void SetUp() override {
        EngineFixture::SetUp();
        Analytics = Engine::GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
        Frames(2); // started, and the Facebook SDK's start has completed
    }
    AnalyticsController* Analytics = nullptr;
};

TEST_F(ConsentAnalyticsTest, NothingLeavesBeforeAYesAndTheYesIsLoggedWithTheStartItHeldBack) {
    Analytics->LogEvent("undo");
    Analytics->LogEvent("level", "score", 3);
    Consent::AnswerUsage(false);
    Analytics->LogEvent("undo");
    Frames(2);
    EXPECT_TRUE(Firebase::Analytics::Events().empty()) << "not even the no";
    EXPECT_TRUE(Facebook::Sdk::Events().empty());

    Consent::AnswerAds(false); // logged only once usage data may leave
    Consent::AnswerUsage(true);
    Frames(2);
    // The exact list shows the order and the losses: the held-back login precedes the consent
    // event, and the earlier undo, level and ads answer are not sent late.
    EXPECT_EQ(FirebaseEventNames(), (std::vector<std::string>{"login", EventName::ConsentUsage}));
    const Firebase::Event& yes = Firebase::Analytics::Events().back();
    ASSERT_EQ(yes.Parameters.size(), 1u);
    EXPECT_EQ(yes.Parameters[0], (Firebase::Parameter{EventName::ConsentChoice, Consent::YES}));
    Consent::AnswerAds(true);
    Analytics->LogEvent("undo");
    EXPECT_EQ(FirebaseEventNames(), (std::vector<std::string>{"login", EventName::ConsentUsage, EventName::ConsentAds, "undo"}));
    // Looks for the activation by name, so other Facebook events may stand beside it.
    bool activated = false;
    for (const auto& event : Facebook::Sdk::Events()) activated = activated || event.Name == Facebook::Sdk::ACTIVATE_APP;
    EXPECT_TRUE(activated);
}

} // namespace
