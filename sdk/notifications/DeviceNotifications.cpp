/*
 * Keeps the device's notification channels and scheduled notifications, stores them as one JSON
 * text in PlayerPrefs, and delivers those that fall due. The state belongs to the current engine
 * world and is filled from the store by the first call that goes through Running, which also sets
 * aside what fell due while the game was closed. Changes are made in memory and then saved as a
 * whole. DeliverDue has to be called repeatedly: it hands the set-aside ones to the expired
 * listeners, then shows newly due ones as a toast and on the desktop, and tells the delivered
 * listeners.
 */
#include "sdk/notifications/DeviceNotifications.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Recorder.h"
#include "engine/runtime/World.h"
#include "engine/core/Guard.h"
#include "engine/store/PlayerPrefs.h"
#include "sdk/notifications/LocalTime.h"
#include "sdk/notifications/NotificationToast.h"

namespace Notifications {
namespace {
using Json = nlohmann::json;
using Listener = Device::Listener;

// Only Channels and List are stored; the rest lasts as long as the world. A notification stays in
// List after it was shown, with Shown set, until it is cancelled or replaced.
struct State {
    bool Running = false;
    std::vector<Channel> Channels;
    std::vector<Notification> List;
    std::vector<std::pair<int, Listener>> Delivered;
    std::vector<std::pair<int, Listener>> Expired;
    int NextToken = 1;
    std::vector<Notification> Missed; // fell due while the game was closed; reported at the first delivery run
    std::unique_ptr<DesktopNotifier> Desktop;
    Engine::Ref<NotificationToast> Toast;
};
State& state() { return Engine::World::Current().Get<State>(); }

// Drops the fraction: a fire time of 12.7 s is stored as 12, so after a reload it is due slightly
// earlier than first asked.
long long ToSeconds(Engine::WallClock::TimePoint time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

Json OptionalJson(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// Writes the complete list each time. The keys and types must match ReadChannel and
// ReadNotification, and an absent optional is written as null rather than left out, because Field
// treats a missing key as damage.
void Save(const State& device) {
    Json channels = Json::array(), list = Json::array();
    for (const Channel& channel : device.Channels)
        channels.push_back({{"id", channel.Id}, {"name", channel.Name}, {"description", channel.Description}, {"importance", static_cast<int>(channel.Importance)}});
    for (const Notification& n : device.List)
        list.push_back({{"id", n.Id}, {"channel", n.ChannelId}, {"title", n.Title}, {"body", n.Body}, {"fire_time", ToSeconds(n.FireTime)}, {"small_icon", OptionalJson(n.SmallIcon)}, {"large_icon", OptionalJson(n.LargeIcon)}, {"badge", n.BadgeNumber ? Json(*n.BadgeNumber) : Json(nullptr)}, {"shown", n.Shown}});
    Engine::PlayerPrefs::SetString(Device::STORE_KEY, Json{{"channels", channels}, {"notifications", list}}.dump());
}

// 2200-01-01: far past any delay the game asks for, and far inside the clock's range (to 2262),
// so no arithmetic on a stored fire time can overflow.
constexpr long long LATEST_FIRE_SECONDS = 7258118400;

// A stored field that is missing, of another type or out of range; its entry is dropped.
struct DamagedField {
    std::string Why;
};

const Json& Field(const Json& entry, const char* name) {
    auto found = entry.find(name);
    if (found == entry.end()) throw DamagedField{std::string(name) + " is missing"};
    return *found;
}

std::string Text(const Json& entry, const char* name) {
    const Json& value = Field(entry, name);
    if (!value.is_string()) throw DamagedField{std::string(name) + " is not a text"};
    return value.get<std::string>();
}

// Null means "not set"; a missing key is still damage, since Field throws before the null check.
std::optional<std::string> TextOrNull(const Json& entry, const char* name) {
    if (Field(entry, name).is_null()) return std::nullopt;
    return Text(entry, name);
}

// Checked before it is read: the JSON reader's own conversion of 1e300, or of a number wider than
// the target, is undefined. `high` is not negative.
long long Whole(const Json& entry, const char* name, long long low, long long high) {
    const Json& value = Field(entry, name);
    bool inRange = false;
    // The parser keeps non-negative integers as unsigned, and these also count as integers, so
    // this test must come first: 18446744073709551615 read as long long would turn into -1 and
    // could pass. A fraction, even 5.0, matches neither branch and is refused.
    if (value.is_number_unsigned()) inRange = value.get<unsigned long long>() <= static_cast<unsigned long long>(high);
    else if (value.is_number_integer()) inRange = value.get<long long>() <= high;
    inRange = inRange && value.get<long long>() >= low; // exact now: the value is at most `high`
    if (!inRange) throw DamagedField{std::string(name) + " is not a whole number from " + std::to_string(low) + " to " + std::to_string(high)};
    return value.get<long long>();
}

int WholeInt(const Json& entry, const char* name) {
    return static_cast<int>(Whole(entry, name, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<int> WholeIntOrNull(const Json& entry, const char* name) {
    if (Field(entry, name).is_null()) return std::nullopt;
    return WholeInt(entry, name);
}

bool Flag(const Json& entry, const char* name) {
    const Json& value = Field(entry, name);
    if (!value.is_boolean()) throw DamagedField{std::string(name) + " is not true or false"};
    return value.get<bool>();
}

// The range check comes before the cast, so a stored number outside None to High drops the channel
// instead of becoming an Importance without a name.
Channel ReadChannel(const Json& entry) {
    auto importance = Whole(entry, "importance", static_cast<int>(Importance::None), static_cast<int>(Importance::High));
    return {Text(entry, "id"), Text(entry, "name"), Text(entry, "description"), static_cast<Importance>(importance)};
}

// The first bad field throws DamagedField and gives up the whole entry; ReadEntries catches it, so
// no half-read notification reaches the list.
Notification ReadNotification(const Json& entry) {
    Notification notification;
    notification.Id = WholeInt(entry, "id");
    notification.ChannelId = Text(entry, "channel");
    notification.Title = Text(entry, "title");
    notification.Body = Text(entry, "body");
    notification.FireTime = Engine::WallClock::TimePoint(std::chrono::seconds(Whole(entry, "fire_time", 0, LATEST_FIRE_SECONDS)));
    notification.SmallIcon = TextOrNull(entry, "small_icon");
    notification.LargeIcon = TextOrNull(entry, "large_icon");
    notification.BadgeNumber = WholeIntOrNull(entry, "badge");
    notification.Shown = Flag(entry, "shown");
    return notification;
}

struct Stored {
    std::vector<Channel> Channels;
    std::vector<Notification> List;
    bool Dropped = false; // something was damaged: the store still holds it
};

// Each entry of `entries` that reads, with one line for each that does not.
template <typename Entry, typename Reader>
std::vector<Entry> ReadEntries(const Json& entries, const char* what, Reader readEntry, bool& dropped) {
    // Entries keep their stored order. The log counts from 1, so index 2 of 5 is reported as "3 of
    // 5". Only DamagedField is caught here; another exception would end the whole load.
    std::vector<Entry> read;
    for (size_t i = 0; i < entries.size(); ++i) {
        try {
            if (!entries[i].is_object()) throw DamagedField{"it is not an object"};
            read.push_back(readEntry(entries[i]));
        } catch (const DamagedField& damage) {
            dropped = true;
            Engine::Diagnostics::Error(std::string("notifications: stored ") + what + " " + std::to_string(i + 1) + " of " +
                                       std::to_string(entries.size()) + " is damaged (" + damage.Why + "); dropped");
        }
    }
    return read;
}

// What the store holds. A list that is not one gives one line and an empty device; a damaged
// entry, one line and the rest.
Stored Load() {
    Stored loaded;
    std::string text = Engine::PlayerPrefs::GetString(Device::STORE_KEY);
    if (text.empty()) return loaded;
    // With exceptions turned off, broken JSON gives a discarded value. It is not an object, so it
    // takes the same path as a document of the wrong shape.
    Json document = Json::parse(text, nullptr, false);
    auto isArray = [&](const char* key) { return document.contains(key) && document.at(key).is_array(); };
    const bool isList = document.is_object() && isArray("channels") && isArray("notifications");
    if (!isList) {
        Engine::Diagnostics::Error("notifications: the device list in the store is damaged (not an object with the arrays "
                                   "\"channels\" and \"notifications\"); starting with none");
        // Makes Running save the empty lists over the damaged text, so the same error is not
        // logged again in the next run.
        loaded.Dropped = true;
        return loaded;
    }
    loaded.Channels = ReadEntries<Channel>(document.at("channels"), "channel", ReadChannel, loaded.Dropped);
    loaded.List = ReadEntries<Notification>(document.at("notifications"), "notification", ReadNotification, loaded.Dropped);
    return loaded;
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Because of the copy, a listener removed during the round still gets this notification, and one
// added during it first hears the next.
void Notify(const std::vector<std::pair<int, Listener>>& listeners, const Notification& notification, const char* what) {
    auto copy = listeners; // a listener may unsubscribe while it runs
    for (auto& entry : copy) Engine::Guard(what, [&] { entry.second(notification); });
}

// The first use in a run: reads the device list and reports what fell due while the game was closed.
State& Running() {
    // Nearly every entry point comes through here, so the load happens once per world and before
    // any change. Saving without it would overwrite the stored list with an empty one.
    State& device = state();
    if (!device.Running) {
        Stored loaded = Load();
        device.Channels = std::move(loaded.Channels);
        device.List = std::move(loaded.List);
        device.Running = true;
        auto now = Engine::WallClock::Now();
        for (Notification& n : device.List)
            if (!n.Shown && n.FireTime <= now) {
                // Shown keeps DeliverDue from delivering it as if it were new, and the save below
                // keeps the next run from reporting it again. The listeners are not called here,
                // since they may not have subscribed yet; Missed holds it for them.
                n.Shown = true;
                device.Missed.push_back(n);
                Engine::Recorder::Add("notification-expired", n.ChannelId + ":" + std::to_string(n.Id));
                Engine::Diagnostics::Info("notifications: " + Quote(n.Title) + " fell due at " +
                                          LocalTime::Text(n.FireTime) + " while the game was closed");
            }
        if (!device.Missed.empty() || loaded.Dropped) Save(device);
    }
    // Checked on every call, not just the first, so DeliverDue finds a toast whenever the
    // reference had become empty.
    if (!device.Toast) device.Toast = NotificationToast::Create();
    return device;
}

bool IsRegistered(const State& device, const std::string& channelId) {
    return std::any_of(device.Channels.begin(), device.Channels.end(), [&](const Channel& c) { return c.Id == channelId; });
}

// The lowest positive id not in use on the channel (the highest plus one could overflow).
int FreeId(const State& device, const std::string& channelId) {
    // Walks the sorted ids and stops at the first gap: with 1, 2 and 4 in use, id climbs to 3 and
    // 4 ends the loop. A repeated id is below id by then and is passed over. Zero and negative ids
    // are left out because they cannot take a place in the count from 1.
    std::vector<int> used;
    for (const Notification& n : device.List)
        if (n.ChannelId == channelId && n.Id > 0) used.push_back(n.Id);
    std::sort(used.begin(), used.end());
    int id = 1;
    for (int taken : used)
        if (taken == id) ++id;
        else if (taken > id) break;
    return id;
}

// Puts one on the list, unsaved: its id, or 0 when its channel is not registered.
int Place(State& device, Notification notification) {
    if (!IsRegistered(device, notification.ChannelId)) {
        Engine::Diagnostics::Error("notifications: no channel " + Quote(notification.ChannelId) + "; " +
                                   Quote(notification.Title) + " dropped");
        return 0;
    }
    // Id 0 asks for a free one. FreeId starts at 1, so a returned 0 can only mean that the
    // notification was refused.
    if (notification.Id == 0) notification.Id = FreeId(device, notification.ChannelId);
    // The caller's flag is ignored: scheduling again under the same channel and id replaces the
    // entry and makes it due once more, even if it was already shown.
    notification.Shown = false;
    auto same = std::find_if(device.List.begin(), device.List.end(), [&](const Notification& n) {
        return n.ChannelId == notification.ChannelId && n.Id == notification.Id;
    });
    if (same != device.List.end()) *same = notification;
    else device.List.push_back(notification);
    return notification.Id;
}

// Saves only when something was removed, so cancelling an unknown id does not write to the store.
template <typename Predicate> void RemoveWhere(Predicate predicate) {
    State& device = Running();
    auto end = std::remove_if(device.List.begin(), device.List.end(), predicate);
    if (end == device.List.end()) return;
    device.List.erase(end, device.List.end());
    Save(device);
}

int AddListener(std::vector<std::pair<int, Listener>>& listeners, Listener listener) {
    // Both listener lists draw on one counter, so a token is found in one of them at most and
    // RemoveListener needs no hint which. Tokens start at 1.
    int token = state().NextToken++;
    listeners.emplace_back(token, std::move(listener));
    return token;
}
} // namespace

void Device::RegisterChannel(const Channel& channel) {
    State& device = Running();
    // A known id is updated in place, keeping its position; notifications refer to the channel by
    // id and are unaffected.
    auto found = std::find_if(device.Channels.begin(), device.Channels.end(), [&](const Channel& c) { return c.Id == channel.Id; });
    if (found != device.Channels.end()) *found = channel;
    else device.Channels.push_back(channel);
    Save(device);
}

std::vector<Channel> Device::Channels() { return Running().Channels; }

// ScheduleAll returns one id per input, so front() exists here; it is 0 when the channel is not
// registered.
int Device::Schedule(Notification notification) { return ScheduleAll({std::move(notification)}).front(); }

std::vector<int> Device::ScheduleAll(const std::vector<Notification>& notifications) {
    State& device = Running();
    std::vector<int> ids;
    std::vector<std::string> scheduled;
    // ids stays in step with the input, with 0 for a refused one. Each is placed before the next
    // is looked at, so two with id 0 on an empty channel get 1 and 2.
    for (const Notification& notification : notifications) {
        ids.push_back(Place(device, notification));
        if (ids.back() != 0) scheduled.push_back(notification.ChannelId + ":" + std::to_string(ids.back()));
    }
    if (scheduled.empty()) return ids;
    // One save covers the batch, and the recorder hears of it only afterwards.
    Save(device);
    for (std::string& detail : scheduled) Engine::Recorder::Add("notification-scheduled", std::move(detail));
    return ids;
}

void Device::Cancel(const std::string& channelId, int id) {
    RemoveWhere([&](const Notification& n) { return n.ChannelId == channelId && n.Id == id; });
}

// Removes the channel's notifications; the channel itself stays registered.
void Device::CancelChannel(const std::string& channelId) {
    RemoveWhere([&](const Notification& n) { return n.ChannelId == channelId; });
}

void Device::CancelAll() {
    RemoveWhere([](const Notification&) { return true; });
}

std::vector<Notification> Device::List() {
    // Goes round Running on purpose of its effects: before the first use, listing only reads the
    // store and neither marks overdue entries as shown, nor saves, nor creates the toast.
    std::vector<Notification> list = state().Running ? state().List : Load().List;
    std::stable_sort(list.begin(), list.end(), [](const Notification& a, const Notification& b) { return a.FireTime < b.FireTime; });
    return list;
}

std::string Device::Describe() {
    std::ostringstream out;
    for (const Notification& n : List())
        out << n.ChannelId << " " << n.Id << " " << LocalTime::Text(n.FireTime) << (n.Shown ? " shown " : " scheduled ")
            << Quote(n.Title) << " " << Quote(n.Body) << "\n";
    return out.str();
}

int Device::OnDelivered(Listener listener) { return AddListener(Running().Delivered, std::move(listener)); }
int Device::OnExpired(Listener listener) { return AddListener(Running().Expired, std::move(listener)); }

// Uses state() because listeners are not stored, so nothing has to be loaded; an unknown token
// does nothing.
void Device::RemoveListener(int token) {
    State& device = state();
    for (auto* listeners : {&device.Delivered, &device.Expired})
        std::erase_if(*listeners, [token](const auto& entry) { return entry.first == token; });
}

void Device::InstallDesktopNotifier(std::unique_ptr<DesktopNotifier> notifier) { state().Desktop = std::move(notifier); }

void Device::DeliverDue() {
    State& device = Running();
    // Missed is emptied before the first listener runs, so a listener that leads back into
    // DeliverDue does not report them twice. These get no toast.
    for (const Notification& n : std::exchange(device.Missed, {})) Notify(device.Expired, n, "a notification-expired listener");
    // Read after the expired listeners ran, so one that they schedule for right now is delivered
    // in this same call.
    auto now = Engine::WallClock::Now();
    std::vector<Notification> due;
    for (Notification& n : device.List)
        if (!n.Shown && n.FireTime <= now) {
            n.Shown = true;
            // Copies, because a listener may schedule or cancel and so change device.List while
            // the last loop runs.
            due.push_back(n);
        }
    if (due.empty()) return;
    // Saved before anything is shown: if the game ends during delivery, the next run does not take
    // these for undelivered ones.
    Save(device);
    // Oldest first; equal fire times keep their order in the list.
    std::stable_sort(due.begin(), due.end(), [](const Notification& a, const Notification& b) { return a.FireTime < b.FireTime; });
    for (const Notification& n : due) {
        Engine::Recorder::Add("notification-delivered", n.ChannelId + ":" + std::to_string(n.Id));
        device.Toast->Enqueue(n.Title, n.Body);
        if (device.Desktop) device.Desktop->Show(n.Title, n.Body);
        Notify(device.Delivered, n, "a notification-delivered listener");
    }
}

} // namespace Notifications
