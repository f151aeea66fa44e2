/*
 * Follows local notifications from their sources to the player: pushes planned by a remote
 * document, reminders scheduled when the game is paused or quits, the device's list in the
 * preferences store, and the toast shown on delivery. Pushes and reminders share that one list and
 * are told apart by their channel. Time comes from a wall clock that a test can set, so it moves
 * the clock and runs a frame to let something fall due. Later fixtures fix the time zone, fetch
 * the document during a start, or open the store without starting the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/loop/Runtime.h"
#include "engine/runtime/Workers.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Text.h"
#include "sdk/firebase/RemoteConfig.h"
#include "sdk/notifications/DeviceNotifications.h"
#include "sdk/notifications/LocalTime.h"
#include "sdk/notifications/NotificationToast.h"
#include "services/json/JsonMapper.h"
#include "services/NotificationConsole.h"
#include "services/NotificationController.h"
#include "services/PushNotificationController.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/dialogs/DialogSetting.h"
#include "support/FirebaseEvents.h"
#include "support/GameFixture.h"
#include "support/LoopbackServer.h"
#include "support/NoonClock.h"

namespace {
using namespace std::chrono_literals;
using Notifications::Device;
using Notifications::Notification;
using Sloshkit::NotificationConsole;
using Sloshkit::NotificationController;
using Sloshkit::PushNotificationController;

// The second item also carries a channel and a badge number, to show that neither reaches the
// scheduled notification.
const std::string PUSHES_V0 =
    R"({"Version":0,"pushData":[{"id":1,"title":"Bonus","body":"Come back","deliveryHour":24},)"
    R"({"id":2,"title":"Later","body":"Still here","deliveryHour":48,"channelId":"ignored","badgeNumber":3}]})";
// A higher version whose id is not in the first document, so a list that was replaced cannot be
// mistaken for one that was merged.
const std::string PUSHES_V1 = R"({"Version":1,"pushData":[{"id":7,"title":"Sale","body":"Today","deliveryHour":2}]})";

// A schedule of `items` pushes, ids from 1, a day ahead.
std::string PushDocument(int version, int items) {
    // Made an array outright, so that no items would dump as [] and not as null, which the
    // controller treats differently.
    nlohmann::json pushData = nlohmann::json::array();
    for (int id = 1; id <= items; ++id) pushData.push_back({{"id", id}, {"title", "P" + std::to_string(id)}, {"body", "B"}, {"deliveryHour", 24}});
    return nlohmann::json{{"Version", version}, {"pushData", pushData}}.dump();
}

// Counts the changes of the device's list in the store while it lives.
class DeviceListWrites {
public:
    DeviceListWrites() {
        // Compares the value of the device's key with the one last seen, so writes of other keys,
        // such as the schedule's version, are not counted.
        Engine::PlayerPrefs::SetOnWritten([this] {
            std::string now = Engine::PlayerPrefs::GetString(Device::STORE_KEY);
            if (now != _last) ++Count;
            _last = std::move(now);
        });
    }
    // The callback holds this object's address, so it has to be removed before the object goes.
    // Copying is ruled out for the same reason: the callback would go on counting in the first
    // object.
    ~DeviceListWrites() { Engine::PlayerPrefs::SetOnWritten(nullptr); }
    DeviceListWrites(const DeviceListWrites&) = delete;
    DeviceListWrites& operator=(const DeviceListWrites&) = delete;

    int Count = 0;

private:
    // Read before the constructor's body sets the callback, so a list already in the store is the
    // starting point and not a change.
    std::string _last = Engine::PlayerPrefs::GetString(Device::STORE_KEY);
};

size_t LinesWith(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

// Keeps the order of the device's list, on which the tests rely when they index the result.
std::vector<Notification> OnChannel(const std::string& channel) {
    std::vector<Notification> found;
    for (const Notification& n : Device::List())
        if (n.ChannelId == channel) found.push_back(n);
    return found;
}
std::vector<Notification> Pushes() { return OnChannel(NotificationConsole::ChannelId); }
std::vector<Notification> Reminders() { return OnChannel(NotificationController::NOTIFICATION_CHANNEL_ID); }

// Fire times are whole seconds in the store: within two seconds of what was asked.
void ExpectAbout(Engine::WallClock::TimePoint actual, Engine::WallClock::TimePoint expected) {
    EXPECT_LE(std::chrono::abs(actual - expected), std::chrono::seconds(2))
        << Engine::WallClock::Format(actual) << " vs " << Engine::WallClock::Format(expected);
}

class NotificationsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Noon keeps reminders a whole number of days later clear of the packaged quiet hours,
        // 22:00 to 08:00, which would move them. The clock has to be moved before the game starts.
        MoveClockToLocalNoon();
        StartAt(0);
    }
    void SetUpPushes(const std::string& document) { PushNotificationController::Instance()->SetUpPushNotificationDay(document); }
    // -1 marks a key that was never written; 0 would not do, since 0 is a version a document can
    // have.
    int StoredFlag() const { return Engine::PlayerPrefs::GetInt(PushNotificationController::KEY_SETUP_PUSH_DAY, -1); }
    int StoredVersion() const { return Engine::PlayerPrefs::GetInt(PushNotificationController::KEY_SETUP_PUSH_DAY_VERSION, -1); }
    // The process ends and starts again `closedFor` later; the store (in memory here) outlives it.
    void Restart(std::chrono::seconds closedFor = 0s) {
        // Read before the tear-down and set again after the set-up, so the time away counts from
        // the moment of the quit.
        const auto reopened = Engine::WallClock::Now() + closedFor;
        Engine::Runtime::Quit();
        // Goes through EngineFixture and not GameFixture, whose own tear-down and set-up would
        // begin with a new store.
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        // Has to come before the start, which looks for what fell due while the game was closed.
        Engine::WallClock::Set(reopened);
        StartAt(0);
    }
    // Needs a started game, as both lookups are dereferenced at once. The banner is looked up at
    // each call, so no reference is kept across a restart.
    Engine::GameObject& Toast() {
        auto* toast = Engine::SceneManager::FindObjectOfType<Notifications::NotificationToast>();
        return *toast->GetGameObject().Find("Banner");
    }
};

TEST_F(NotificationsTest, AStartRegistersTheRemindersHighChannelAndTheConsolesThreeInOrder) {
    using Notifications::Importance;
    const struct {
        std::string Id, Name, Description;
        Importance Level;
    } expected[] = {
        // In the order of registration: the reminders' controller starts before the console.
        {NotificationController::NOTIFICATION_CHANNEL_ID, "Tintrove Notification Channel", "Generic Notification Channel", Importance::High},
        {NotificationConsole::ChannelId, "Default Game Channel", "Generic notifications", Importance::Default},
        {NotificationConsole::NewsChannelId, "News Channel", "News feed notifications", Importance::Default},
        {NotificationConsole::ReminderChannelId, "Reminder Channel", "Reminder notifications", Importance::Default},
    };
    const std::vector<Notifications::Channel> channels = Device::Channels();
    // An ASSERT, because a list longer than expected would make the loop below read past the end
    // of the array.
    ASSERT_EQ(channels.size(), std::size(expected));
    for (size_t i = 0; i < channels.size(); ++i) {
        SCOPED_TRACE(expected[i].Id);
        EXPECT_EQ(channels[i].Id, expected[i].Id);
        EXPECT_EQ(channels[i].Name, expected[i].Name);
        EXPECT_EQ(channels[i].Description, expected[i].Description);
        EXPECT_EQ(channels[i].Importance, expected[i].Level);
    }
}

TEST_F(NotificationsTest, AFirstScheduleIsSetUpOnceAtItsHoursOnTheGameChannel) {
    // The delays count from the moment of set-up, so the clock is read just before it.
    auto setUpAt = Engine::WallClock::Now();
    SetUpPushes(PUSHES_V0);
    auto pushes = Pushes();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].Id, 1);
    EXPECT_EQ(pushes[0].Title, "Bonus");
    ExpectAbout(pushes[0].FireTime, setUpAt + 24h);
    EXPECT_EQ(pushes[1].Id, 2);
    ExpectAbout(pushes[1].FireTime, setUpAt + 48h);
    EXPECT_FALSE(pushes[1].BadgeNumber) << "the item's badge number is read, not used";
    EXPECT_EQ(StoredFlag(), 1);
    EXPECT_EQ(StoredVersion(), 0);

    SetUpPushes(PUSHES_V0); // every fetch hands it over again
    // The list alone would not show a second set-up, since scheduling the same ids again could
    // leave two entries as well; the recorded events would.
    EXPECT_EQ(Engine::Recorder::Count("notification-scheduled", NotificationConsole::ChannelId + ":1"), 1u);
    EXPECT_EQ(Pushes().size(), 2u);
}

TEST_F(NotificationsTest, AHigherVersionReplacesThePushesAndALowerOneIsIgnored) {
    SetUpPushes(PUSHES_V0);
    // Version 1 is above the stored 0, so the two old pushes are cancelled and one is left, not
    // three. Version 0, handed over again below, is under the stored 1 and changes nothing.
    SetUpPushes(PUSHES_V1);
    auto pushes = Pushes();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].Id, 7);
    EXPECT_EQ(StoredVersion(), 1);
    SetUpPushes(PUSHES_V0);
    EXPECT_EQ(Pushes().size(), 1u);
    EXPECT_EQ(StoredVersion(), 1);
}

TEST_F(NotificationsTest, DocumentsThatSayNothingStoreNothing) {
    SetUpPushes("");
    // A null list and a missing one are treated apart: null stores nothing, while the document
    // without the key further down counts as an empty schedule and stores its version.
    SetUpPushes(R"({"Version":4,"pushData":null})");
    // The exception reaches the caller, and by then neither the flag nor the version has been
    // written.
    EXPECT_THROW(SetUpPushes(R"({"Version":4,"pushData":[)"), Sloshkit::JsonMappingError);
    EXPECT_EQ(StoredFlag(), -1);
    EXPECT_EQ(StoredVersion(), -1);
    SetUpPushes(R"({"Version":4})"); // no list at all: set up with nothing to schedule
    EXPECT_EQ(StoredFlag(), 1);
    EXPECT_EQ(StoredVersion(), 4);
    EXPECT_TRUE(Pushes().empty());
}

TEST_F(NotificationsTest, OnlyFiniteDelaysUpToFiveYearsAreScheduled) {
    ExpectError("is not between 0 and 5 years");
    auto* console = NotificationConsole::Instance();
    // Five years of 365 days are 5 * 365 * 24 = 43800 hours, and that limit itself is allowed.
    // 3e38 is finite but fits no integer count of seconds, so the delay has to be judged before it
    // is converted. NaN fails every ordered comparison, so a check that asks only whether a delay
    // is below 0 or above the limit would let it through.
    struct Case {
        float Hours;
        bool Scheduled;
    } cases[] = {{0, true}, {43800, true}, {-1, false}, {44000, false}, {3e38f, false}, {std::numeric_limits<float>::infinity(), false}, {std::nanf(""), false}};
    for (const Case& c : cases) {
        Sloshkit::FireBaseEntity::PushFireBaseItemData item;
        item.id = 40;
        item.deliveryHour = c.Hours;
        EXPECT_EQ(console->SendNotification(item), c.Scheduled) << c.Hours;
        EXPECT_EQ(Pushes().size(), c.Scheduled ? 1u : 0u) << c.Hours;
        // Empties the channel, so that each case starts from none and its count is 0 or 1.
        console->CanAllNotification();
    }
    // In a document, a bad item is skipped and the rest is set up.
    SetUpPushes(R"({"Version":2,"pushData":[{"id":1,"deliveryHour":-5},{"id":2,"deliveryHour":5}]})");
    // The item at -5 hours is refused and the one at 5 is scheduled. The version is stored all the
    // same, so the next fetch of this document does not set it up again.
    ASSERT_EQ(Pushes().size(), 1u);
    EXPECT_EQ(Pushes()[0].Id, 2);
    EXPECT_EQ(StoredVersion(), 2);
}

TEST_F(NotificationsTest, ADocumentOfEightThousandPushesSchedulesTheFirst64InOneWrite) {
    const std::string refused = "push schedule version 3: 7936 of its 8000 items refused; at most 64 are scheduled a document";
    ExpectError(refused);
    DeviceListWrites writes;
    // 8000 - 64 = 7936 items are refused, with one line for them all. P1 and P64 at the two ends
    // of the list show that items are taken in the document's order.
    SetUpPushes(PushDocument(3, 8000));
    // The list is stored whole under one key, so saving after each push would write it 64 times.
    EXPECT_EQ(writes.Count, 1);
    EXPECT_EQ(LinesWith(ErrorLines, refused), 1u);
    const auto pushes = Pushes();
    ASSERT_EQ(pushes.size(), 64u);
    EXPECT_EQ(pushes.front().Title, "P1");
    EXPECT_EQ(pushes.back().Title, "P64");
    EXPECT_EQ(Engine::Recorder::Count("notification-scheduled"), 64u);
    EXPECT_EQ(StoredVersion(), 3);
}

TEST_F(NotificationsTest, TwoBackgroundsLeaveThreeRemindersCountedFromTheSecond) {
    SetUpPushes(PUSHES_V0);
    Engine::Runtime::Pause(true);
    Engine::Runtime::Pause(false);
    // Three hours is far more than the two seconds ExpectAbout allows, so reminders still counted
    // from the first background would be noticed.
    Engine::WallClock::Advance(3h);
    auto second = Engine::WallClock::Now();
    Engine::Runtime::Pause(true);
    auto reminders = Reminders();
    // Three and not six: those of the first background are gone once the second has scheduled its
    // own.
    ASSERT_EQ(reminders.size(), 3u);
    ExpectAbout(reminders[0].FireTime, second + 24h);
    ExpectAbout(reminders[1].FireTime, second + 48h);
    ExpectAbout(reminders[2].FireTime, second + 7 * 24h);
    EXPECT_EQ(reminders[0].Title, "Hello!");
    EXPECT_EQ(reminders[2].Title, "We miss you");
    EXPECT_EQ(reminders[2].Body, "Play now to kill free time");
    EXPECT_EQ(Pushes().size(), 2u) << "the reminders cancel only their own";
}

TEST_F(NotificationsTest, ARestartCancelsTheRemindersAndKeepsThePushes) {
    SetUpPushes(PUSHES_V0);
    Engine::Runtime::Pause(true);
    ASSERT_EQ(Reminders().size(), 3u);
    // The quit inside schedules reminders again, so the empty list below shows that the start
    // cancels them.
    Restart();
    EXPECT_TRUE(Reminders().empty());
    EXPECT_EQ(Pushes().size(), 2u);
    SetUpPushes(PUSHES_V0);
    // The recorder begins anew with the fixture, so events from before the restart are not in this
    // count.
    EXPECT_EQ(Engine::Recorder::Count("notification-scheduled"), 0u) << "the stored version still holds";
}

TEST_F(NotificationsTest, ADueNotificationIsDeliveredAsAToastForThreeSeconds) {
    SetUpPushes(PUSHES_V0);
    Frames(1);
    EXPECT_FALSE(Toast().ActiveSelf());
    // 25 hours is past the push at 24 and short of the one at 48, so a single toast is due.
    Engine::WallClock::Advance(25h);
    Frames(1);
    EXPECT_EQ(Engine::Recorder::Count("notification-delivered", NotificationConsole::ChannelId + ":1"), 1u);
    EXPECT_EQ(Engine::Recorder::Count("notification-delivered"), 1u);
    ASSERT_TRUE(Toast().ActiveSelf());
    EXPECT_EQ(Toast().Find("Title")->GetComponent<Engine::Text>()->Content, "Bonus");
    EXPECT_EQ(Toast().Find("Body")->GetComponent<Engine::Text>()->Content, "Come back");
    // 2.8 seconds and then 0.4 more lie on either side of the three: the banner is still up at 2.8
    // and gone at 3.2.
    Seconds(2.8f);
    EXPECT_TRUE(Toast().ActiveSelf());
    Seconds(0.4f);
    EXPECT_FALSE(Toast().ActiveSelf());
    ASSERT_EQ(Pushes().size(), 2u);
    EXPECT_TRUE(Pushes()[0].Shown) << "a delivered notification stays shown until cancelled";
    EXPECT_FALSE(Pushes()[1].Shown);
}

TEST_F(NotificationsTest, TheToastHangsFromTheTopOfTheSafeArea) {
    Platform->Screen = {1080, 2400};
    // The area is measured from the bottom: it ends at 132 + 2148 = 2280 of 2400 px. The banner's
    // anchor is that edge as a share of the height, 2280 / 2400 = 0.95.
    Platform->SetSafeArea(Engine::Rect{0, 132, 1080, 2148}); // a notch strip of 120 px at the top
    SetUpPushes(PUSHES_V0);
    Engine::WallClock::Advance(25h);
    Frames(2);
    ASSERT_TRUE(Toast().ActiveSelf());
    EXPECT_FLOAT_EQ(Toast().Transform().AnchorMax.y, 2280.0f / 2400);
    // Without a safe area the whole screen counts and the anchor returns to 1. The toast is
    // already showing, so its place has to be worked out again while it is up.
    Platform->SetSafeArea(std::nullopt);
    Frames(1);
    EXPECT_FLOAT_EQ(Toast().Transform().AnchorMax.y, 1.0f);
}

TEST_F(NotificationsTest, WhatFellDueWhileClosedIsReportedAtTheNextStart) {
    SetUpPushes(PUSHES_V0);
    // After 30 hours both entries due at 24 hours are past and those at 48 are not. What fell due
    // with no game running is recorded as expired and not as delivered, and the push is marked as
    // shown.
    Restart(30h);
    EXPECT_EQ(Engine::Recorder::Count("notification-expired", NotificationConsole::ChannelId + ":1"), 1u);
    EXPECT_EQ(Engine::Recorder::Count("notification-expired"), 2u) << "the push at 24 h and the first reminder of the quit";
    EXPECT_EQ(Engine::Recorder::Count("notification-delivered"), 0u);
    auto pushes = Pushes();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_TRUE(pushes[0].Shown);
    EXPECT_FALSE(pushes[1].Shown);
}

TEST_F(NotificationsTest, TheManagerReportsItsOwnDeliveriesAndExpiriesOnly) {
    auto* console = NotificationConsole::Instance();
    std::vector<int> delivered;
    console->manager->AddDeliveredListener([&](const Sloshkit::PendingNotification& n) { delivered.push_back(*n.Notification.Id); });
    SetUpPushes(PUSHES_V0);
    Engine::Runtime::Pause(true); // reminders too, on a channel the manager does not own
    // At 50 hours the pushes at 24 and 48 hours are due, and so are the reminders of the first two
    // days, but not the one a week away. That makes four deliveries, of which the listener hears
    // the two pushes.
    Engine::WallClock::Advance(50h);
    Frames(1);
    EXPECT_EQ(delivered, (std::vector<int>{1, 2}));
    EXPECT_EQ(Engine::Recorder::Count("notification-delivered"), 4u);
}
TEST_F(NotificationsTest, TheNotificationsRowOffCancelsEveryOneAndSchedulesNoneUntilItIsOnAgain) {
    SetUpPushes(PUSHES_V0);
    ASSERT_EQ(Device::List().size(), 2u);
    // The dialog is fetched anew each time, because the restart below replaces the game's objects
    // and would leave an older pointer dangling.
    auto settings = [] {
        DialogSetting* dialog = GameController::DialogManager->DialogSetting();
        dialog->Show();
        return dialog;
    };
    DialogSetting* dialog = settings();
    Seconds(0.3f);
    EXPECT_EQ(dialog->TextOnOffNotifications->Content, DialogSetting::TEXT_ON);
    dialog->ButtonNotifications->Click();
    EXPECT_EQ(dialog->TextOnOffNotifications->Content, DialogSetting::TEXT_OFF);
    EXPECT_TRUE(Device::List().empty());
    Engine::Runtime::Pause(true);
    // Were version 1 stored now, with nothing scheduled, the same document would count as done
    // once the row is on again and its push would never come.
    SetUpPushes(PUSHES_V1);
    EXPECT_TRUE(Device::List().empty()) << "neither reminders nor pushes while off";
    EXPECT_EQ(StoredVersion(), 0) << "the new schedule waits for the switch";

    Restart();
    dialog = settings();
    Seconds(0.3f);
    EXPECT_EQ(dialog->TextOnOffNotifications->Content, DialogSetting::TEXT_OFF) << "kept in the store";
    dialog->ButtonNotifications->Click();
    // The store still holds version 0, so version 1 is higher and is set up this time.
    SetUpPushes(PUSHES_V1);
    EXPECT_EQ(Pushes().size(), 1u);
}

// The game run in Berlin from a fixed hour, with the packaged quiet hours (22:00 to 08:00). The zone
// is set before the fixture starts any worker.
class RemindersInBerlinTest : public NotificationsTest {
protected:
    // Calls GameFixture's set-up directly and so leaves out the noon clock and the start of
    // NotificationsTest: each test here picks its own hour and starts the game through StartAtUtc.
    void SetUp() override {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        GameFixture::SetUp();
    }
    // The fixture goes down first, so the zone is not changed back under a game that is still
    // running.
    void TearDown() override {
        GameFixture::TearDown();
        unsetenv("TZ");
        tzset();
    }
    void StartAtUtc(const char* text) {
        std::tm utc{};
        ASSERT_NE(strptime(text, "%Y-%m-%dT%H:%M:%SZ", &utc), nullptr);
        // Set before the start, so that the game never runs at any other hour than the test's.
        Engine::WallClock::Set(std::chrono::system_clock::from_time_t(timegm(&utc)));
        StartAt(0);
    }
    static std::vector<std::string> LocalTimes(const std::vector<Notification>& list) {
        std::vector<std::string> times;
        for (const Notification& n : list) times.push_back(LocalTime::Text(n.FireTime));
        return times;
    }
};

TEST_F(RemindersInBerlinTest, RemindersKeepTheirLocalHourAcrossTheSpringChangeAndGoWhenThePlayerComesBack) {
    StartAtUtc("2026-03-28T09:00:00Z"); // 10:00, the day before the clocks go forward
    // The reminders are one, two and seven calendar days on, each at 10:00. Counted as 24, 48 and
    // 168 hours they would read 11:00 after the change.
    Engine::Runtime::Pause(true);
    EXPECT_EQ(LocalTimes(Reminders()),
              (std::vector<std::string>{"2026-03-29T10:00:00+02:00", "2026-03-30T10:00:00+02:00", "2026-04-04T10:00:00+02:00"}));
    Engine::Runtime::Pause(false);
    EXPECT_TRUE(Reminders().empty()) << "no reminder while the player plays";
    Engine::Runtime::Quit();
    EXPECT_EQ(Reminders().size(), 3u) << "a quit schedules them again";
}

TEST_F(RemindersInBerlinTest, ABackgroundInTheEveningSendsTheRemindersAtTheMorningsEnd) {
    StartAtUtc("2026-06-01T20:30:00Z"); // 22:30
    // A day after 22:30 is 22:30 again, within the quiet hours, so the first reminder waits for
    // the following morning, two dates after the background.
    Engine::Runtime::Pause(true);
    const auto reminders = Reminders();
    ASSERT_EQ(reminders.size(), 3u);
    for (const Notification& n : reminders) {
        EXPECT_GE(LocalTime::MinuteOfDay(n.FireTime), 8 * 60) << LocalTime::Text(n.FireTime);
        // The end of the quiet hours is 08:00, and up to a quarter of an hour after it is
        // accepted.
        EXPECT_LE(LocalTime::MinuteOfDay(n.FireTime), 8 * 60 + 15) << LocalTime::Text(n.FireTime);
    }
    EXPECT_EQ(LocalTime::Text(reminders[0].FireTime).substr(0, 11), "2026-06-03T");
}

TEST_F(RemindersInBerlinTest, APushAndAReminderNeverFireWithinAnHourTheLaterOneMoves) {
    StartAtUtc("2026-06-01T10:00:00Z"); // 12:00
    const auto start = Engine::WallClock::Now();
    // Without a push the first reminder stands at 24 hours. A push at 23.5 is half an hour before
    // it, so the reminder moves to 23.5 + 1 = 24.5. A push at 24.5 is half an hour after it, so
    // here the push moves, to 24 + 1 = 25, although it was scheduled first.
    const struct {
        double PushHours;
        double PushAt, ReminderAt; // hours from the start
    } cases[] = {
        {24, 24, 25},   // at the same time: the reminder, scheduled later, moves
        {24.5, 25, 24}, // the push comes later and moves
        {23.5, 23.5, 24.5},
        {25, 25, 24}, // an hour apart: both stay
    };
    int version = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PushHours);
        // The version rises with each case; a document at or below the stored one would be ignored
        // and the push of the case before would remain.
        SetUpPushes(nlohmann::json{{"Version", ++version}, {"pushData", {{{"id", 1}, {"title", "P"}, {"body", "B"}, {"deliveryHour", c.PushHours}}}}}.dump());
        Engine::Runtime::Pause(true);
        ASSERT_EQ(Pushes().size(), 1u);
        ASSERT_EQ(Reminders().size(), 3u);
        // Turns fractional hours into whole seconds, the unit of the stored times: 23.5 hours are
        // 84600 seconds.
        auto hours = [](double h) { return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::duration<double, std::ratio<3600>>(h)); };
        ExpectAbout(Pushes()[0].FireTime, start + hours(c.PushAt));
        ExpectAbout(Reminders()[0].FireTime, start + hours(c.ReminderAt));
        // Coming back cancels the reminders, so the next case's push is placed with none of them
        // in its way.
        Engine::Runtime::Pause(false);
    }
}

// A new player's start with a remote document fetched from a loopback server.
class PushDayAtStartTest : public GameFixture {
protected:
    // Frames as the headless game runs them, each once the worker jobs before it have ended, until
    // the first level's start is logged: how many.
    int FramesUntilTheLevelStartsWith(const std::string& document) {
        // The text is captured by value, because the handler stays with the server after this
        // function has returned.
        Server.Serve([document](auto&, httplib::Response& response) { response.set_content(document, "application/json"); });
        Firebase::RemoteConfig::SetSource(Server.Url());
        RegisterGameScenes();
        // The server and the source have to be in place by now, since the document is fetched in
        // the course of this start.
        Engine::SceneManager::LoadScene("Load");
        for (int frame = 1; frame <= 600; ++frame) {
            // Letting the workers finish before each frame keeps their speed out of the frame
            // count; otherwise two runs could not be compared.
            EXPECT_TRUE(Engine::Workers::WaitUntilIdle(30s));
            Engine::Runtime::Frame(1.0f / 60);
            const auto events = FirebaseEventNames();
            if (std::find(events.begin(), events.end(), "start_game_1") != events.end()) return frame;
        }
        ADD_FAILURE() << "the level did not start in 600 frames";
        // Frames are counted from 1, so 0 cannot be mistaken for a real result.
        return 0;
    }
    void StartAgainAsANewPlayer() {
        Engine::Runtime::Quit();
        // GameFixture's own steps give a new store, with no pushes and no version left from the
        // first run. The server is a member of the test and stays up.
        GameFixture::TearDown();
        GameFixture::SetUp();
    }

    LoopbackServer Server;
};

TEST_F(PushDayAtStartTest, TheLevelStartsOnTheSameFrameWithAnEightThousandItemDocumentAsWithNone) {
    ExpectError("7936 of its 8000 items refused");
    const int withDocument = FramesUntilTheLevelStartsWith(nlohmann::json{{"push_day", PushDocument(1, 8000)}}.dump());
    EXPECT_EQ(Pushes().size(), 64u) << "handed over before the level started";
    StartAgainAsANewPlayer();
    // A document without the push_day key hands over no schedule, so this run gives the frame
    // count to compare with.
    const int withNone = FramesUntilTheLevelStartsWith("{}");
    EXPECT_TRUE(Pushes().empty());
    EXPECT_EQ(withDocument, withNone);
}
} // namespace

// Without the game's console (and so without a manager), nothing can be queued: the version must
// not be stored as done, or the schedule would never come.
class PushWithoutConsoleTest : public EngineFixture {
protected:
    // Opens a store but starts no scene, so the device's list can be used while no console exists.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::OpenInMemory();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::PlayerPrefs::Close();
    }
};

TEST_F(PushWithoutConsoleTest, NothingIsStoredWhenNothingCouldBeQueued) {
    // The document is well formed, so the lack of a console is the one thing that can stop it.
    ExpectError("the notification console has no manager ready");
    PushNotificationController::Instance()->SetUpPushNotificationDay(PUSHES_V0);
    // Asks whether the key exists and not for its value, since a stored 0 would already be wrong.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PushNotificationController::KEY_SETUP_PUSH_DAY));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PushNotificationController::KEY_SETUP_PUSH_DAY_VERSION));
    EXPECT_FALSE(PushNotificationController::Instance()->IsSetup);
    EXPECT_TRUE(Device::List().empty());
}

TEST_F(PushWithoutConsoleTest, ADamagedDeviceListStartsEmptyWithOneLineAndIsWrittenAfresh) {
    ExpectError("the device list in the store is damaged");
    // The text breaks off after "notifications":, so none of it can be parsed and the whole list
    // is given up. In a list that parses, damaged entries are dropped one by one.
    Engine::PlayerPrefs::SetString(Device::STORE_KEY, R"({"channels":[{"id":1}],"notifications":)");
    Device::RegisterChannel({"c", "C", "a channel"});
    Notification notification;
    notification.ChannelId = "c";
    notification.Title = "T";
    notification.FireTime = Engine::WallClock::Now() + 1h;
    // Schedule returns the id it gave, here the first of an empty list, and 0 when it refuses.
    EXPECT_EQ(Device::Schedule(notification), 1);
    ASSERT_EQ(Device::List().size(), 1u);
    EXPECT_NE(Engine::PlayerPrefs::GetString(Device::STORE_KEY).find("\"title\":\"T\""), std::string::npos);
    ExpectError("no channel \"unknown\"");
    notification.ChannelId = "unknown";
    EXPECT_EQ(Device::Schedule(notification), 0) << "a channel never registered";
    EXPECT_EQ(Device::List().size(), 1u);
}

namespace {
// An entry of each kind as the device writes it.
const nlohmann::json GOOD_CHANNEL = {{"id", "c"}, {"name", "C"}, {"description", "a channel"}, {"importance", 3}};
// fire_time is in seconds since the epoch. A null icon is valid and means none, while a null title
// makes the entry damaged.
const nlohmann::json GOOD_NOTIFICATION = {{"id", 7}, {"channel", "c"}, {"title", "Kept"}, {"body", "B"}, {"fire_time", 1900000000}, {"small_icon", nullptr}, {"large_icon", "big"}, {"badge", 2}, {"shown", false}};

struct DamagedEntry {
    const char* Name;
    bool Channel;      // else a notification
    const char* Field; // empty: the entry itself is `Value`
    const char* Value; // JSON text; empty: the field is left out
};

// GoogleTest prints a parameter through this operator, so a failure shows the entry's name and not
// its raw bytes.
std::ostream& operator<<(std::ostream& out, const DamagedEntry& entry) { return out << entry.Name; }

class DamagedStoreTest : public PushWithoutConsoleTest, public ::testing::WithParamInterface<DamagedEntry> {};

// The store holds a good entry of each kind and, beside one of them, the damaged entry.
TEST_P(DamagedStoreTest, TheDamagedEntryIsDroppedWithOneLineAndTheRestKept) {
    const DamagedEntry& damaged = GetParam();
    ExpectError("is damaged");
    nlohmann::json bad = damaged.Channel ? GOOD_CHANNEL : GOOD_NOTIFICATION;
    // The test for an empty Field comes first, since such an entry is replaced as a whole. After
    // that an empty Value removes the field, as in IdMissing, while "null" writes a JSON null into
    // it, as in TitleNull.
    if (!*damaged.Field) bad = nlohmann::json::parse(damaged.Value);
    else if (!*damaged.Value) bad.erase(damaged.Field);
    else bad[damaged.Field] = nlohmann::json::parse(damaged.Value);
    // The damaged entry goes in after the good one of its kind, which makes it "2 of 2" in the
    // line expected below.
    nlohmann::json channels = nlohmann::json::array({GOOD_CHANNEL}), notifications = nlohmann::json::array({GOOD_NOTIFICATION});
    (damaged.Channel ? channels : notifications).push_back(bad);
    Engine::PlayerPrefs::SetString(Device::STORE_KEY, nlohmann::json{{"channels", channels}, {"notifications", notifications}}.dump());

    const auto channelsKept = Device::Channels(); // the first use in the run
    ASSERT_EQ(channelsKept.size(), 1u);
    // Shows that the good channel's 3 was read and kept.
    EXPECT_EQ(channelsKept[0].Importance, Notifications::Importance::Default);
    const auto kept = Device::List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Title, "Kept");
    EXPECT_EQ(kept[0].FireTime, Engine::WallClock::TimePoint(std::chrono::seconds(1900000000)));
    EXPECT_EQ(kept[0].LargeIcon, "big");
    EXPECT_EQ(kept[0].BadgeNumber, 2);
    EXPECT_EQ(LinesWith(ErrorLines, "is damaged"), 1u);
    ASSERT_EQ(LinesWith(ErrorLines, std::string(damaged.Channel ? "channel 2 of 2" : "notification 2 of 2")), 1u) << ErrorLines[0];

    // One channel and one notification remain, 1 + 1 = 2. The store was rewritten although the
    // test has only read the lists.
    const auto stored = nlohmann::json::parse(Engine::PlayerPrefs::GetString(Device::STORE_KEY));
    EXPECT_EQ(stored.at("channels").size() + stored.at("notifications").size(), 2u) << "dropped from the store at the first use";
}

// 9000000000000000000 fits a 64-bit integer, but as seconds it is far past a 64-bit clock in
// nanoseconds, which ends near 9223372036. 1e300 fits no integer type. 2147483648 and -2147483649
// are one past the ends of a 32-bit int, and an importance of 5 is past the highest level.
const DamagedEntry DAMAGED_ENTRIES[] = {
    {"FireTimePastTheClock", false, "fire_time", "9000000000000000000"},
    {"FireTimeHuge", false, "fire_time", "1e300"},
    {"FireTimeBeforeTheEpoch", false, "fire_time", "-1"},
    {"FireTimeFractional", false, "fire_time", "1900000000.5"},
    {"FireTimeText", false, "fire_time", R"("soon")"},
    {"IdHuge", false, "id", "1e300"},
    {"IdPastInt", false, "id", "2147483648"},
    {"IdMissing", false, "id", ""},
    {"ChannelNotText", false, "channel", "5"},
    {"TitleNull", false, "title", "null"},
    {"BadgeHuge", false, "badge", "1e300"},
    {"BadgePastInt", false, "badge", "-2147483649"},
    {"IconNotText", false, "small_icon", "3"},
    {"ShownNotFlag", false, "shown", R"("yes")"},
    {"NotificationNotObject", false, "", "42"},
    {"ImportanceHuge", true, "importance", "1e300"},
    {"ImportancePastHigh", true, "importance", "5"},
    {"ImportanceNegative", true, "importance", "-1"},
    {"ChannelIdNull", true, "id", "null"},
    {"ChannelNotObject", true, "", R"(["c"])"},
};
// The names become part of the tests' names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(EachField, DamagedStoreTest, ::testing::ValuesIn(DAMAGED_ENTRIES),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PushWithoutConsoleTest, AnIdPickedBesideTheHighestPossibleOneIsTheLowestFree) {
    nlohmann::json highest = GOOD_NOTIFICATION;
    // One more than this id would overflow an int, so the search for an id has to turn to the gaps
    // below: 1 is free, and after it 2.
    highest["id"] = std::numeric_limits<int>::max();
    Engine::PlayerPrefs::SetString(Device::STORE_KEY,
                                   nlohmann::json{{"channels", nlohmann::json::array({GOOD_CHANNEL})}, {"notifications", nlohmann::json::array({highest})}}.dump());
    Notification next;
    next.ChannelId = "c";
    next.FireTime = Engine::WallClock::Now() + 1h;
    EXPECT_EQ(Device::Schedule(next), 1);
    // The notification sets no id of its own, so scheduling it again adds a second entry and does
    // not replace the first.
    EXPECT_EQ(Device::Schedule(next), 2);
}
} // namespace
