/*
 * Checks what each logging call of the analytics controller sends to Firebase and to Facebook, in
 * what order, what happens before Facebook is ready, and who sees the error when a service fails.
 * Two tables hold the calls as functions beside the results they must give, and a test runs each
 * row against freshly reset services. Event lists are compared whole, so an unexpected extra event
 * fails too. The tests that need Facebook at once initialise it before sending, since events sent
 * earlier are held back until it is ready.
 */
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnalyticsTest.h"

namespace {

using Facebook::AppEvent;
using Facebook::EventParameters;
using Firebase::Event;

struct SendCase {
    const char* What;
    // Takes the controller as an argument, because the table is built before any fixture or
    // controller exists.
    std::function<void(AnalyticsController&)> Send;
    // An empty list is an expectation as well: that service must receive nothing.
    std::vector<Event> ToFirebase;
    std::vector<AppEvent> ToFacebook;
};

// A bare {} would be a number of 0 in C++ overloading; it must not compile rather than misroute.
template <typename A>
concept TakesEmptyBraces = requires(A& a) { a.LogEvent(std::string(), std::string(), {}); };
// The concept is false when the call is ambiguous or deleted, so the build breaks as soon as a
// change to the overloads lets {} pick one. Callers have to write std::vector<EventParam>{} for an
// empty array, as the table below does.
static_assert(!TakesEmptyBraces<AnalyticsController>);

// 0.1f is not 0.1: the widened value must be exactly the 32-bit one.
const double WIDENED = static_cast<double>(0.1f);

// In the Facebook column std::nullopt and empty differ: no value is not 0.0f, and no parameters is
// not an empty set. A string becomes two Facebook events, so ("shop", "item", "5") gives "shop_5"
// with the parameter item, then a bare "shop", while Firebase gets one "shop" with item = "5". For
// a number, Facebook carries 0.1f as the event's value and the parameter holds only its own name,
// "amount".
const std::vector<SendCase> SEND_CASES = {
    {"a bare event", [](AnalyticsController& a) { a.LogEvent("undo"); }, {{"undo", {}}}, {{"undo", 0.0f, std::nullopt}}},
    {"the array form with an empty array", [](AnalyticsController& a) { a.LogEvent("level", "score", std::vector<EventParam>{}); }, {{"level_score", {}}}, {{"level_score", std::nullopt, EventParameters{}}}},
    {"the array form, in array order",
     [](AnalyticsController& a) { a.LogEvent("level", "score", {{"stars", 3.0f}, {"moves", 0.1f}}); },
     {{"level_score", {{"stars", 3.0}, {"moves", WIDENED}}}},
     {{"level_score", std::nullopt, EventParameters{{"stars", 3.0f}, {"moves", 0.1f}}}}},
    {"joined names kept as they stand", [](AnalyticsController& a) { a.LogEvent("Level ", " Score_", std::vector<EventParam>{}); }, {{"Level _ Score_", {}}}, {{"Level _ Score_", std::nullopt, EventParameters{}}}},
    {"a number", [](AnalyticsController& a) { a.LogEvent("coins", "amount", 0.1f); }, {{"coins", {{"amount", WIDENED}}}}, {{"coins", 0.1f, EventParameters{{"amount", "amount"}}}}},
    {"a string", [](AnalyticsController& a) { a.LogEvent("shop", "item", "5"); }, {{"shop", {{"item", "5"}}}}, {{"shop_5", 0.0f, EventParameters{{"item", "item"}}}, {"shop", 0.0f, std::nullopt}}},
    {"a watched reward", [](AnalyticsController& a) { a.LogRewardEvent(); }, {{"watch_ads_reward", {}}}, {{"watch_ads_reward", 0.0f, std::nullopt}}},
    {"a watched interstitial", [](AnalyticsController& a) { a.LogInterEvent(); }, {{"watch_ads_interstitial", {}}}, {{"watch_ads_interstitial", 0.0f, std::nullopt}}},
    {"Facebook only, no parameter name", [](AnalyticsController& a) { a.FBLogEvent("bonus", std::nullopt, 2.5f); }, {}, {{"bonus", 2.5f, std::nullopt}}},
    {"Facebook only, a zero is still summed", [](AnalyticsController& a) { a.FBLogEvent("bonus", "coins", 0.0f); }, {}, {{"bonus", 0.0f, EventParameters{{"coins", "coins"}}}}},
    {"Facebook only, an array", [](AnalyticsController& a) { a.FBLogEvent("bonus", {{"coins", 2.0f}}); }, {}, {{"bonus", std::nullopt, EventParameters{{"coins", 2.0f}}}}},
};

} // namespace

TEST_F(AnalyticsTest, EachOperationSendsWhatEachServiceExpects) {
    for (const SendCase& c : SEND_CASES) {
        SCOPED_TRACE(c.What);
        // Reset before every row, so the lists below hold this row's events alone.
        ResetServices();
        // Must come before the send, or the Facebook events would still be waiting when the lists
        // are compared.
        InitialiseFacebook();
        c.Send(IdleController());
        EXPECT_EQ(Firebase::Analytics::Events(), c.ToFirebase);
        // The comparison includes order, so "shop_5" has to come before "shop".
        EXPECT_EQ(Facebook::Sdk::Events(), c.ToFacebook);
    }
}

TEST_F(AnalyticsTest, FirebaseReceivesEachEventBeforeFacebook) {
    InitialiseFacebook();
    // Both services write to this one log; their separate event lists could not show which came
    // first.
    EventLog::Open(LogPath.string());
    AnalyticsController& analytics = IdleController();
    analytics.LogEvent("shop", "item", "5");
    analytics.LogEvent("level", "score", std::vector<EventParam>{});
    // Closed before ReadLog reads it, so no line is still to be written.
    EventLog::Close();

    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& line : ReadLog()) sent.emplace_back(line["service"], line["name"]);
    // The string call accounts for the first three entries and the array call for the last two;
    // Firebase leads in each group.
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"firebase", "shop"},
                                                                      {"facebook", "shop_5"},
                                                                      {"facebook", "shop"},
                                                                      {"firebase", "level_score"},
                                                                      {"facebook", "level_score"}}));
}

TEST_F(AnalyticsTest, EventsSentBeforeFacebookIsReadyArriveOnceItIs) {
    // Facebook is deliberately not initialised here, unlike in the other tests.
    AnalyticsController& analytics = IdleController();
    analytics.LogEvent("level", "score", {{"stars", 3.0f}});
    analytics.FBLogEvent("bonus", std::nullopt, 2.5f);
    analytics.LogEvent("shop", "item", "5");
    // Two, not three: FBLogEvent bypasses Firebase.
    EXPECT_EQ(Firebase::Analytics::Events().size(), 2u);
    EXPECT_TRUE(Facebook::Sdk::Events().empty());

    // Facebook becomes ready within these frames, and the held events go out.
    Frames(5);
    // Held events keep the order of the calls, including the two that the one string call makes.
    EXPECT_EQ(Facebook::Sdk::Events(), (std::vector<AppEvent>{
                                           {"level_score", std::nullopt, EventParameters{{"stars", 3.0f}}},
                                           {"bonus", 2.5f, std::nullopt},
                                           {"shop_5", 0.0f, EventParameters{{"item", "item"}}},
                                           {"shop", 0.0f, std::nullopt},
                                       }));
}

namespace {

// Which service is told to fail in a row.
enum class Failing { Firebase,
                     Facebook };

struct ErrorCase {
    const char* What;
    std::function<void(AnalyticsController&)> Send;
    Failing Service;
    // True if the call swallows the error and logs it, false if the exception reaches the caller.
    bool Caught;
    // Whether this form of call sends to Firebase at all, whichever service fails; false for the
    // Facebook-only forms.
    bool ReachesFirebase;
};

// The split runs by form: bare, number, string, reward and interstitial calls swallow the error,
// while the array form and the Facebook-only forms let it through. Most forms appear twice, once
// for each failing service.
const std::vector<ErrorCase> ERROR_CASES = {
    {"bare event", [](AnalyticsController& a) { a.LogEvent("undo"); }, Failing::Firebase, true, true},
    {"bare event", [](AnalyticsController& a) { a.LogEvent("undo"); }, Failing::Facebook, true, true},
    {"number", [](AnalyticsController& a) { a.LogEvent("coins", "amount", 1.0f); }, Failing::Firebase, true, true},
    {"number", [](AnalyticsController& a) { a.LogEvent("coins", "amount", 1.0f); }, Failing::Facebook, true, true},
    {"string", [](AnalyticsController& a) { a.LogEvent("shop", "item", "5"); }, Failing::Firebase, true, true},
    {"string", [](AnalyticsController& a) { a.LogEvent("shop", "item", "5"); }, Failing::Facebook, true, true},
    {"reward", [](AnalyticsController& a) { a.LogRewardEvent(); }, Failing::Facebook, true, true},
    {"interstitial", [](AnalyticsController& a) { a.LogInterEvent(); }, Failing::Firebase, true, true},
    {"array", [](AnalyticsController& a) { a.LogEvent("level", "score", {{"stars", 3.0f}}); }, Failing::Firebase, false, true},
    {"array", [](AnalyticsController& a) { a.LogEvent("level", "score", {{"stars", 3.0f}}); }, Failing::Facebook, false, true},
    {"Facebook array", [](AnalyticsController& a) { a.FBLogEvent("bonus", {{"coins", 2.0f}}); }, Failing::Facebook, false, false},
    {"Facebook number", [](AnalyticsController& a) { a.FBLogEvent("bonus", "coins", 2.0f); }, Failing::Facebook, false, false},
};

} // namespace

TEST_F(AnalyticsTest, SingleEventFormsSwallowErrorsAndTheOthersPassThemOn) {
    for (const ErrorCase& c : ERROR_CASES) {
        // The service is added to the label because two rows can share the same What.
        SCOPED_TRACE(std::string(c.What) + (c.Service == Failing::Firebase ? ", Firebase fails" : ", Facebook fails"));
        ResetServices();
        InitialiseFacebook();
        DebugLines.clear();
        // Armed only after the reset and the initialisation, so that the failure strikes the send
        // under test and not the preparation.
        if (c.Service == Failing::Firebase) Firebase::Analytics::FailNextCall("service down");
        else Facebook::Sdk::FailNextCall("service down");

        AnalyticsController& analytics = IdleController();
        if (c.Caught) {
            EXPECT_NO_THROW(c.Send(analytics));
            // The expected number comes from a helper and may be zero, which is why the text is
            // looked at only if there is a line.
            ASSERT_EQ(DebugLines.size(), ExpectedDebugLines());
            if (!DebugLines.empty()) {
                EXPECT_NE(DebugLines[0].find("service down"), std::string::npos);
            }
        } else {
            // The error is passed on instead of being logged, so the caller gets the exception and
            // the debug log stays empty.
            EXPECT_THROW(c.Send(analytics), std::runtime_error);
            EXPECT_TRUE(DebugLines.empty());
        }
        // A Firebase error stops the operation before Facebook; a Facebook one comes after Firebase.
        bool firebaseSent = c.ReachesFirebase && c.Service == Failing::Facebook;
        // The "number" row gives 1 when Facebook fails and 0 when Firebase fails; "Facebook array"
        // gives 0 because it never goes to Firebase.
        EXPECT_EQ(Firebase::Analytics::Events().size(), firebaseSent ? 1u : 0u);
        // Empty in every row: Facebook either failed itself or was not reached. For the string
        // form this also shows that the second event, "shop", is not sent once "shop_5" has
        // failed.
        EXPECT_TRUE(Facebook::Sdk::Events().empty());
    }
}
