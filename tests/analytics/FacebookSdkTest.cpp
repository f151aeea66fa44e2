#include <stdexcept>

#include "AnalyticsTest.h"

TEST_F(AnalyticsTest, EveryInitCallbackFiresExactlyOnceOnALaterFrame) {
    int first = 0, second = 0, fromCallback = 0, afterReady = 0;
    Facebook::Sdk::Init([&] {
        ++first;
        Facebook::Sdk::Init([&] { ++fromCallback; });
    });
    Facebook::Sdk::Init([&] { ++second; });
    EXPECT_FALSE(Facebook::Sdk::IsInitialized());
    EXPECT_EQ(first + second, 0) << "initialisation must not complete inside Init";

    Frames(1);
    EXPECT_TRUE(Facebook::Sdk::IsInitialized());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The nested request was made while callbacks were running, so it waits for another frame
    // instead of joining the current round.
    EXPECT_EQ(fromCallback, 0);

    Facebook::Sdk::Init([&] { ++afterReady; });
    // Several frames rather than one, so a callback that fired twice would show in the counts.
    Frames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(fromCallback, 1);
    EXPECT_EQ(afterReady, 1);
}

namespace {
// Asks for initialisation from its first per-frame hook.
class InitRequester : public Engine::Component {
public:
    int Completed = 0;

protected:
    void Update() override {
        if (_asked) return;
        // Set before asking, so Update makes one request however many frames run, and Completed
        // can reach 1 at most.
        _asked = true;
        Facebook::Sdk::Init([this] { ++Completed; });
    }

private:
    bool _asked = false;
};
} // namespace

TEST_F(AnalyticsTest, ARequestMadeEarlierInAFrameCompletesOnTheNextOne) {
    // Created before the SDK's own frame hook, so it asks just before that hook runs.
    auto* requester = Engine::GameObject::Create("Requester")->AddComponent<InitRequester>();
    Facebook::Sdk::Init({});
    Frames(1);
    // The SDK's hook ran after the request in this same frame, yet left it pending: a callback
    // needs a full frame between request and completion.
    EXPECT_EQ(requester->Completed, 0);
    Frames(1);
    EXPECT_EQ(requester->Completed, 1);
}

TEST_F(AnalyticsTest, AFailingInitCallbackDoesNotStopTheOthers) {
    ExpectError("exception in a Facebook init callback: callback broke");
    int completed = 0;
    // The throwing callback is registered ahead of the counting one, so an exception that ended
    // the round would leave completed at 0.
    Facebook::Sdk::Init([] { throw std::runtime_error("callback broke"); });
    Facebook::Sdk::Init([&] { ++completed; });
    Frames(1);
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(DiagnosticLines.size(), 1u);
    EXPECT_NE(DiagnosticLines[0].find("callback broke"), std::string::npos);
}

TEST_F(AnalyticsTest, EventsBeforeInitialisationAreRefusedWithOneLineEach) {
    ExpectError("ActivateApp before the SDK was initialised");
    ExpectError("LogAppEvent shop before the SDK was initialised");
    Facebook::Sdk::ActivateApp();
    Facebook::Sdk::LogAppEvent("shop", 1.0f, std::nullopt);
    EXPECT_TRUE(Facebook::Sdk::Events().empty());
    EXPECT_EQ(DiagnosticLines.size(), 2u);
}
