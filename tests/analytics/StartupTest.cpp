/*
 * Follows the analytics controller's start through both services. The first frame logs the
 * Firebase login and asks Facebook to initialise, and the app activation follows when that
 * completes, or in the same frame if Facebook was ready already. A service that throws must not
 * let its error out of the controller.
 */
#include <string>
#include <vector>

#include "AnalyticsTest.h"
#include "engine/time/Time.h"

using Facebook::AppEvent;

TEST_F(AnalyticsTest, StartWritesLoginAndAppActivationToTheEventLog) {
    EventLog::Open(LogPath.string());
    StartingController();
    Frames(1); // starts: Firebase login, Facebook asked to initialise
    double loginTime = Engine::Time::TimeSinceStart();
    Frames(1); // initialisation completes: the app is activated
    double activationTime = Engine::Time::TimeSinceStart();
    // Extra frames give a repeated login or activation the chance to appear in the log before it
    // is compared.
    Frames(3);
    EventLog::Close();

    std::vector<nlohmann::ordered_json> expected = {
        {{"service", "firebase"}, {"name", "login"}, {"parameters", nlohmann::ordered_json::object()}, {"value_to_sum", nullptr}, {"time", loginTime}},
        {{"service", "facebook"}, {"name", "activate_app"}, {"parameters", nullptr}, {"value_to_sum", nullptr}, {"time", activationTime}},
    };
    EXPECT_EQ(ReadLog(), expected);
    EXPECT_NE(loginTime, activationTime);
}

TEST_F(AnalyticsTest, StartActivatesAtOnceWhenFacebookIsAlreadyInitialised) {
    InitialiseFacebook();
    StartingController();
    Frames(1);
    // One frame is enough here, since there is no initialisation to wait for.
    EXPECT_EQ(Facebook::Sdk::Events(), (std::vector<AppEvent>{{Facebook::Sdk::ACTIVATE_APP, std::nullopt, std::nullopt}}));
    Frames(3); // no second activation from a needless initialise request
    EXPECT_EQ(Facebook::Sdk::Events().size(), 1u);
    EXPECT_EQ(Firebase::Analytics::Events(), (std::vector<Firebase::Event>{{Firebase::Analytics::EVENT_LOGIN, {}}}));
}

TEST_F(AnalyticsTest, StartKeepsServiceErrorsToItself) {
    struct Case {
        const char* What;
        void (*Fail)();
        size_t Activations;
    };
    // Facebook is asked before the login is sent. If that throws, the login is never reached,
    // giving 0 activations; if the login throws, the request is already queued and still leads to
    // 1.
    const Case cases[] = {
        {"Facebook fails first, so nothing is sent", [] { Facebook::Sdk::FailNextCall("init failed"); }, 0},
        {"Firebase fails after Facebook was asked", [] { Firebase::Analytics::FailNextCall("login failed"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ResetServices();
        DebugLines.clear();
        DiagnosticLines.clear();
        // Armed after the reset and before the frames in which the controller starts, so the
        // failure hits a call made by its start.
        c.Fail();
        StartingController();
        Frames(3);
        EXPECT_TRUE(Firebase::Analytics::Events().empty());
        EXPECT_EQ(Facebook::Sdk::Events().size(), c.Activations);
        EXPECT_EQ(DebugLines.size(), ExpectedDebugLines());
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(DiagnosticLines.empty()) << "the error reached the engine: " << DiagnosticLines.front();
    }
}
