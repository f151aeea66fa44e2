/*
 * Plays the consent questions through the whole game with real taps, from the dialog at the first
 * start to the rows in the settings. Answers are checked at both ends: in the stored preferences
 * or Consent, and in what they release, namely the recorded ad requests and Firebase events. The
 * two questions are independent, so ads may load while usage data is still held back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/platform/Recorder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "puzzle/progress/Consent.h"
#include "sdk/firebase/Analytics.h"
#include "services/events/EventName.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/dialogs/DialogConsent.h"
#include "shell/dialogs/DialogSetting.h"
#include "support/GameFixture.h"
#include "support/WorldRects.h"

namespace {

// The whole game started by a new player who has not answered the consent questions.
class ConsentDialogTest : public GameFixture {
protected:
    // Turned off in the constructor so that it is set before SetUp and StartAt; otherwise there
    // might be no question left to ask.
    ConsentDialogTest() { AnswersConsent = false; }
    // Looked up through the running game on each call, so StartAt must have come first.
    DialogConsent& Dialog() { return *GameController::DialogManager->DialogConsent(); }
    void Tap(const Engine::Ref<Engine::Button>& button) { TapObject(button->GetGameObject()); }
    static size_t AdRequests() { return Engine::Recorder::Count("ad-request"); }
};

TEST_F(ConsentDialogTest, TheFirstStartAsksBeforeAnyAdLoadsAndEachAnswerIsKeptAndTakesEffect) {
    StartAt(0);
    ASSERT_TRUE(Dialog().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Dialog().AdsQuestion->ActiveSelf());
    EXPECT_TRUE(Dialog().UsageQuestion->ActiveSelf());
    EXPECT_EQ(AdRequests(), 0u) << "no ad before the ads answer";

    // Answers the ads question alone; the dialog has to stay open for the usage question.
    Tap(Dialog().ButtonLimited);
    EXPECT_FALSE(Dialog().AdsQuestion->ActiveSelf()) << "only what is unanswered is asked";
    EXPECT_TRUE(Dialog().GetGameObject().ActiveSelf());
    Seconds(1);
    EXPECT_GT(AdRequests(), 0u);
    // Comparing with the total, not a fixed number, shows that the requests made so far all
    // carried the limited answer.
    EXPECT_EQ(Engine::Recorder::Count("ad-request-consent", "limited"), AdRequests());
    EXPECT_TRUE(Firebase::Analytics::Events().empty()) << "no usage data before the usage answer";

    Tap(Dialog().ButtonShare);
    EXPECT_FALSE(Dialog().GetGameObject().ActiveSelf()) << "nothing left to ask";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Consent::ADS_KEY), Consent::LIMITED);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Consent::USAGE_KEY), Consent::YES);
    // Playing may log other events as well, so the consent event is searched for rather than
    // expected at a fixed place.
    std::vector<std::string> names = FirebaseEventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), EventName::ConsentUsage), names.end());
    EXPECT_FALSE(DialogConsent::HasQuestions()) << "the next start asks nothing";
}

TEST_F(ConsentDialogTest, ClosedUnansweredTheGameIsPlayedWithoutAdsOrUsageData) {
    StartAt(0);
    // Closing records no answer, which is different from a no: both questions stay open and
    // nothing is released.
    Tap(Dialog().ButtonClose);
    EXPECT_FALSE(Dialog().GetGameObject().ActiveSelf());
    TapTube(0);
    EXPECT_EQ(Play()->CurrentBottle.Get(), &Slot(0)) << "play does not wait on the questions";
    // Gives ads and analytics time to act, so that the zero counts below mean something.
    Seconds(2);
    EXPECT_EQ(AdRequests(), 0u);
    EXPECT_TRUE(Firebase::Analytics::Events().empty());
    EXPECT_TRUE(DialogConsent::HasQuestions()) << "asked again at the next start";
}

// On a phone 390 CSS px wide (at one device pixel to the CSS px) the settings are a list of rows
// at least 48 px tall, the lower ones reached by scrolling; the consent rows change the answers.
TEST_F(ConsentDialogTest, TheSettingsAreAScrollingListOfTallRowsWithTheConsentAnswersInIt) {
    Platform->Screen = {390, 844};
    // Both questions are answered before the start, so the consent dialog has nothing to ask over
    // the settings. The opposite answers let each row be seen flipping its own way.
    Consent::AnswerAds(true);
    Consent::AnswerUsage(false);
    StartAt(0);
    DialogSetting& settings = *GameController::DialogManager->DialogSetting();
    settings.Show();
    Seconds(0.5f);
    const std::vector<Engine::Ref<Engine::Button>> rows{settings.ButtonSound, settings.ButtonVibrate, settings.ButtonSymbols,
                                                        settings.ButtonAdsConsent, settings.ButtonUsageConsent};
    for (const auto& row : rows) {
        Engine::Rect world = WorldRects::Of(row->Transform());
        // Converts the row's two horizontal edges to screen pixels and takes their distance. The
        // absolute value makes the result independent of which way screen y runs.
        float pixels = std::abs(Engine::Canvas::WorldToScreen({0, world.y + world.height}).y - Engine::Canvas::WorldToScreen({0, world.y}).y);
        EXPECT_GE(pixels, 48) << row->GetGameObject().Name;
    }
    const Engine::Rect view = WorldRects::Of(settings.List->Transform());
    auto inView = [&view](const Engine::Ref<Engine::Button>& row) {
        Engine::Rect rect = WorldRects::Of(row->Transform());
        // The whole row must lie within the list's view, both edges included, with a small slack
        // for rounding; a row cut off at an edge counts as out of view.
        return rect.y >= view.y - WorldRects::SLACK && rect.y + rect.height <= view.y + view.height + WorldRects::SLACK;
    };
    EXPECT_TRUE(inView(settings.ButtonSound)) << "the list starts at its top";
    EXPECT_FALSE(inView(settings.ButtonUsageConsent)) << "the last row waits below";
    Engine::EventSystem::QueueScroll(settings.List->Transform().WorldCenter(), {0, -10});
    // The scroll is only queued above, so frames must run before the row's position is read again.
    Seconds(0.5f);
    EXPECT_TRUE(inView(settings.ButtonUsageConsent));
    EXPECT_EQ(settings.TextOnOffUsageConsent->Content, DialogSetting::TEXT_OFF);
    // Tapped after scrolling, since a row below the view could not be reached by a player. The tap
    // turns the no into a yes, and the label must follow without reopening the dialog.
    TapObject(settings.ButtonUsageConsent->GetGameObject());
    EXPECT_EQ(Consent::UsageShared(), true);
    EXPECT_EQ(settings.TextOnOffUsageConsent->Content, DialogSetting::TEXT_ON);
    // The ads answer began as a yes, so the same kind of tap takes it to a no.
    TapObject(settings.ButtonAdsConsent->GetGameObject());
    EXPECT_EQ(Consent::AdsPersonalised(), false);
}

} // namespace
