/*
 * Drives the Facebook helper against the simulated SDK and judges it by what the recorder noted:
 * initialisations, logins and Graph requests. The SDK initialises, opens its dialog and answers
 * over later frames, so a test steps frames between asking and checking. The helper starts the
 * initialisation as it is created, which is why tests of another outcome rebuild the world first.
 * The last fixture runs the whole game in place of a lone helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "sdk/facebook/Graph.h"
#include "sdk/facebook/Login.h"
#include "sdk/facebook/Sdk.h"
#include "services/FacebookHelper.h"
#include "shell/GameController.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"

namespace {
using Facebook::Login;
using Facebook::LoginAnswer;

// Without a detail it counts the whole kind: a login opened and accepted gives 2 for
// "facebook-login" but 1 with "open".
size_t Records(const std::string& kind, const std::string& detail = "") { return Engine::Recorder::Count(kind, detail); }

// The helper on an object of its own, created (and so initialising the SDK) in SetUp.
class FacebookHelperTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Helper = Engine::GameObject::Create("Root")->AddComponent<FacebookHelper>();
    }
    // Lets a little more than the Graph's latency pass, so that an answer under way has arrived.
    void Graph() { Seconds(static_cast<float>(Facebook::Graph::LATENCY_SECONDS) + 0.1f); }
    // The first frame completes the initialisation, the second opens the dialog and the third
    // hands on the answer. The recorder is cleared at the end, so a test counts only what it does
    // itself.
    void LogIn() {
        Frames(1);
        Helper->LoginWithCallBack([](const Facebook::LoginResult&) {});
        Frames(1);
        ASSERT_TRUE(Login::Answer(LoginAnswer::Accept));
        Frames(1);
        ASSERT_TRUE(Helper->IsLoggedIn());
        Engine::Recorder::Clear();
    }
    FacebookHelper* Helper = nullptr;
};

TEST_F(FacebookHelperTest, WhileLoggedInTheFriendInfoIsOneGraphRequestAndNoLogin) {
    LogIn();
    int called = 0;
    Helper->FetchFacebookFriendInfo([&] { ++called; });
    Graph();
    // The pair of counts shows that the one request made was this query and that there was no
    // other.
    EXPECT_EQ(Records("facebook-graph", FacebookHelper::MY_INFO_QUERY), 1u);
    EXPECT_EQ(Records("facebook-graph"), 1u);
    EXPECT_EQ(Records("facebook-login"), 0u);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(FacebookHelper::getMyID(), Login::DEMO_USER_ID);
    EXPECT_EQ(FacebookHelper::getMyAvatar(), FacebookHelper::GRAPH_API_BASE + Login::DEMO_USER_ID + "/picture?type=normal");
}

TEST_F(FacebookHelperTest, LoginsBeforeInitialisationWaitAndOpenOneDialog) {
    std::vector<bool> results;
    // No frame has run since the helper was created, so the SDK is not ready yet. The three logins
    // share one further initialisation, and the fourth below joins the open dialog: one accept
    // answers all four.
    for (int i = 0; i < 3; ++i) Helper->LoginWithCallBack([&](const Facebook::LoginResult& r) { results.push_back(r.Token.has_value()); });
    EXPECT_FALSE(Login::IsDialogOpen());
    EXPECT_EQ(Records("facebook-init"), 2u) << "the helper's own and one for the waiting logins";
    Frames(2);
    EXPECT_TRUE(Login::IsDialogOpen());
    Helper->LoginWithCallBack([&](const Facebook::LoginResult& r) { results.push_back(r.Token.has_value()); });
    ASSERT_TRUE(Login::Answer(LoginAnswer::Accept));
    Frames(1);
    EXPECT_EQ(Records("facebook-login", "open"), 1u);
    EXPECT_EQ(Records("facebook-login"), 2u); // open, accept
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(Login::IsDialogOpen());
    EXPECT_EQ(Records("facebook-hide-game", "hidden"), 1u) << "the login's start passes the hide-game callback";
    EXPECT_EQ(Records("facebook-hide-game", "shown"), 1u);
}

TEST_F(FacebookHelperTest, ACancelledLoginOfTheActionFormMakesOneFailedRequestAndNoCallback) {
    Frames(1);
    int called = 0;
    // A callback without a parameter picks the form that goes on to a Graph request after the
    // login. It does so even after a cancel, but without a token the answer is an error and the
    // callback is not called.
    Helper->LoginWithCallBack([&] { ++called; });
    Frames(1);
    ASSERT_TRUE(Login::Answer(LoginAnswer::Cancel));
    Frames(1);
    Graph();
    EXPECT_EQ(Records("facebook-graph"), 1u);
    EXPECT_EQ(Records("facebook-graph-result", "error"), 1u);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(FacebookHelper::getMyID(), "") << "no token: no id, and no crash";
    EXPECT_EQ(FacebookHelper::getMyAvatar(), "");
}

TEST_F(FacebookHelperTest, WithoutTheNetworkTheGraphAnswerIsAnError) {
    LogIn();
    // Set after the login, so that only the Graph request meets the missing network.
    Platform->Offline = true;
    int called = 0;
    Helper->FetchMyInfo([&] { ++called; });
    Graph();
    EXPECT_EQ(Records("facebook-graph-result", "error"), 1u);
    EXPECT_EQ(called, 0);
}

TEST_F(FacebookHelperTest, AFailedInitialisationAnswersTheWaitingLoginsAndALaterLoginTriesAgain) {
    // SetUp has already made a helper and begun an initialisation. The world is rebuilt through
    // the base fixture's SetUp, which makes no helper, so the outcome is in place before the new
    // one starts.
    World.reset();
    EngineFixture::SetUp();
    Facebook::Sdk::SetInitOutcome(Facebook::InitOutcome::Fails);
    ExpectError("Facebook: initialisation failed");
    Helper = Engine::GameObject::Create("Root")->AddComponent<FacebookHelper>();
    std::vector<std::string> errors;
    Helper->LoginWithCallBack([&](const Facebook::LoginResult& r) { errors.push_back(r.Error.value_or("")); });
    Frames(2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].empty());
    EXPECT_EQ(Records("facebook", Facebook::Sdk::ACTIVATE_APP), 0u);

    // The failure must not stick: the next login starts an initialisation of its own, which now
    // completes and opens the dialog.
    Facebook::Sdk::SetInitOutcome(Facebook::InitOutcome::Completes);
    Helper->LoginWithCallBack([](const Facebook::LoginResult&) {});
    Frames(2);
    EXPECT_TRUE(Login::IsDialogOpen());
}

TEST_F(FacebookHelperTest, AnInitialisationThatNeverCompletesKeepsOneLoginWaiting) {
    World.reset();
    EngineFixture::SetUp();
    Facebook::Sdk::SetInitOutcome(Facebook::InitOutcome::NeverCompletes);
    Helper = Engine::GameObject::Create("Root")->AddComponent<FacebookHelper>();
    int answered = 0;
    for (int i = 0; i < 5; ++i) Helper->LoginWithCallBack([&](const Facebook::LoginResult&) { ++answered; });
    Seconds(5);
    // The helper's own and one for the first login; the other four add none while that one is
    // pending.
    EXPECT_EQ(Records("facebook-init"), 2u);
    EXPECT_FALSE(Login::IsDialogOpen());
    EXPECT_EQ(answered, 0);
}

TEST(FacebookAvatarTest, OnlyDigitsMakeAnAddress) {
    EXPECT_EQ(FacebookHelper::GetAvatarUrl("12345"), "https://graph.facebook.com/12345/picture?type=normal");
    // A slash, question mark, space, # or % would change the path or query of the address, so such
    // an id gives no address at all.
    for (const char* id : {"1/../x?y", "", "12 34", "12345#", "%31"}) EXPECT_EQ(FacebookHelper::GetAvatarUrl(id), "") << id;
}

// A name of its own for the suite, as tests under one suite name must share one fixture class.
class FacebookInGameTest : public GameFixture {};

TEST_F(FacebookInGameTest, TheRootPublishesTheHelperAndTheDialogTakesTaps) {
    StartAt(0);
    FacebookHelper* helper = GameController::FacebookHelper.Get();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(&helper->GetGameObject(), &GameController::GetGameController()->GetGameObject());
    int called = 0;
    helper->LoginWithCallBack([&] { ++called; });
    Frames(1);
    Engine::GameObject* button = nullptr;
    // The dialog is a root object in one of the loaded scenes, so it is searched for by name
    // across all of them. The tap then takes the game's real input path, unlike Login::Answer in
    // the tests above.
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes())
        for (auto& root : scene->Roots())
            if (root->Name == Login::DIALOG_NAME) button = root->Find("Panel/ButtonContinue");
    ASSERT_NE(button, nullptr);
    TapObject(*button);
    Frames(1);
    EXPECT_TRUE(helper->IsLoggedIn());
    EXPECT_FALSE(Login::IsDialogOpen());
    // Long enough for the Graph request that follows the login; the callback runs only after its
    // answer.
    Seconds(0.5f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Records("facebook-graph-result", "ok"), 1u);
}
} // namespace
