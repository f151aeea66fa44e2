#include "sdk/notifications/DeviceNotifications.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Recorder.h"
#include "engine/runtime/World.h"
#include "engine/core/Guard.h"
#include "engine/store/PlayerPrefs.h"
#include "sdk/notifications/NotificationToast.h"

namespace Notifications {
namespace {
using Json = nlohmann::json;
using Listener = Device::Listener;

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

long long ToSeconds(Engine::WallClock::TimePoint time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

Json OptionalJson(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }
std::optional<std::string> OptionalText(const Json& value) {
    return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

void Save(const State& device) {
    Json channels = Json::array(), list = Json::array();
    for (const Channel& channel : device.Channels)
        channels.push_back({{"id", channel.Id}, {"name", channel.Name}, {"description", channel.Description}, {"importance", static_cast<int>(channel.Importance)}});
    for (const Notification& n : device.List)
        list.push_back({{"id", n.Id}, {"channel", n.ChannelId}, {"title", n.Title}, {"body", n.Body}, {"fire_time", ToSeconds(n.FireTime)}, {"small_icon", OptionalJson(n.SmallIcon)}, {"large_icon", OptionalJson(n.LargeIcon)}, {"badge", n.BadgeNumber ? Json(*n.BadgeNumber) : Json(nullptr)}, {"shown", n.Shown}});
    Engine::PlayerPrefs::SetString(Device::STORE_KEY, Json{{"channels", channels}, {"notifications", list}}.dump());
}

// What the store holds; a damaged entry gives one line and an empty device rather than a crash.
State Load() {
    State loaded;
    std::string text = Engine::PlayerPrefs::GetString(Device::STORE_KEY);
    if (text.empty()) return loaded;
    try {
        Json document = Json::parse(text);
        for (const Json& c : document.at("channels"))
            loaded.Channels.push_back({c.at("id"), c.at("name"), c.at("description"), static_cast<Importance>(c.at("importance").get<int>())});
        for (const Json& n : document.at("notifications")) {
            Notification notification;
            notification.Id = n.at("id");
            notification.ChannelId = n.at("channel");
            notification.Title = n.at("title");
            notification.Body = n.at("body");
            notification.FireTime = Engine::WallClock::TimePoint(std::chrono::seconds(n.at("fire_time").get<long long>()));
            notification.SmallIcon = OptionalText(n.at("small_icon"));
            notification.LargeIcon = OptionalText(n.at("large_icon"));
            if (n.at("badge").is_number_integer()) notification.BadgeNumber = n.at("badge").get<int>();
            notification.Shown = n.at("shown");
            loaded.List.push_back(std::move(notification));
        }
    } catch (const Json::exception& error) {
        Engine::Diagnostics::Error(std::string("notifications: the device list in the store is damaged (") + error.what() +
                                   "); starting with none");
        return State{};
    }
    return loaded;
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

void Notify(const std::vector<std::pair<int, Listener>>& listeners, const Notification& notification, const char* what) {
    auto copy = listeners; // a listener may unsubscribe while it runs
    for (auto& entry : copy) Engine::Guard(what, [&] { entry.second(notification); });
}

// The first use in a run: reads the device list and reports what fell due while the game was closed.
State& Running() {
    State& device = state();
    if (!device.Running) {
        State loaded = Load();
        device.Channels = std::move(loaded.Channels);
        device.List = std::move(loaded.List);
        device.Running = true;
        auto now = Engine::WallClock::Now();
        for (Notification& n : device.List)
            if (!n.Shown && n.FireTime <= now) {
                n.Shown = true;
                device.Missed.push_back(n);
                Engine::Recorder::Add("notification-expired", n.ChannelId + ":" + std::to_string(n.Id));
                Engine::Diagnostics::Info("notifications: " + Quote(n.Title) + " fell due at " +
                                          Engine::WallClock::Format(n.FireTime) + " while the game was closed");
            }
        if (!device.Missed.empty()) Save(device);
    }
    if (!device.Toast) device.Toast = NotificationToast::Create();
    return device;
}

bool IsRegistered(const State& device, const std::string& channelId) {
    return std::any_of(device.Channels.begin(), device.Channels.end(), [&](const Channel& c) { return c.Id == channelId; });
}

template <typename Predicate> void RemoveWhere(Predicate predicate) {
    State& device = Running();
    auto end = std::remove_if(device.List.begin(), device.List.end(), predicate);
    if (end == device.List.end()) return;
    device.List.erase(end, device.List.end());
    Save(device);
}

int AddListener(std::vector<std::pair<int, Listener>>& listeners, Listener listener) {
    int token = state().NextToken++;
    listeners.emplace_back(token, std::move(listener));
    return token;
}
} // namespace

void Device::RegisterChannel(const Channel& channel) {
    State& device = Running();
    auto found = std::find_if(device.Channels.begin(), device.Channels.end(), [&](const Channel& c) { return c.Id == channel.Id; });
    if (found != device.Channels.end()) *found = channel;
    else device.Channels.push_back(channel);
    Save(device);
}

std::vector<Channel> Device::Channels() { return Running().Channels; }

int Device::Schedule(Notification notification) {
    State& device = Running();
    if (!IsRegistered(device, notification.ChannelId)) {
        Engine::Diagnostics::Error("notifications: no channel " + Quote(notification.ChannelId) + "; " +
                                   Quote(notification.Title) + " dropped");
        return 0;
    }
    auto sameChannel = [&](const Notification& n) { return n.ChannelId == notification.ChannelId; };
    if (notification.Id == 0) {
        int highest = 0;
        for (const Notification& n : device.List)
            if (sameChannel(n)) highest = std::max(highest, n.Id);
        notification.Id = highest + 1;
    }
    notification.Shown = false;
    auto same = std::find_if(device.List.begin(), device.List.end(),
                             [&](const Notification& n) { return sameChannel(n) && n.Id == notification.Id; });
    if (same != device.List.end()) *same = notification;
    else device.List.push_back(notification);
    Save(device);
    Engine::Recorder::Add("notification-scheduled", notification.ChannelId + ":" + std::to_string(notification.Id));
    return notification.Id;
}

void Device::Cancel(const std::string& channelId, int id) {
    RemoveWhere([&](const Notification& n) { return n.ChannelId == channelId && n.Id == id; });
}

void Device::CancelChannel(const std::string& channelId) {
    RemoveWhere([&](const Notification& n) { return n.ChannelId == channelId; });
}

void Device::CancelAll() {
    RemoveWhere([](const Notification&) { return true; });
}

std::vector<Notification> Device::List() {
    std::vector<Notification> list = state().Running ? state().List : Load().List;
    std::stable_sort(list.begin(), list.end(), [](const Notification& a, const Notification& b) { return a.FireTime < b.FireTime; });
    return list;
}

std::string Device::Describe() {
    std::ostringstream out;
    for (const Notification& n : List())
        out << n.ChannelId << " " << n.Id << " " << Engine::WallClock::Format(n.FireTime) << (n.Shown ? " shown " : " scheduled ")
            << Quote(n.Title) << " " << Quote(n.Body) << "\n";
    return out.str();
}

int Device::OnDelivered(Listener listener) { return AddListener(Running().Delivered, std::move(listener)); }
int Device::OnExpired(Listener listener) { return AddListener(Running().Expired, std::move(listener)); }

void Device::RemoveListener(int token) {
    State& device = state();
    for (auto* listeners : {&device.Delivered, &device.Expired})
        std::erase_if(*listeners, [token](const auto& entry) { return entry.first == token; });
}

void Device::InstallDesktopNotifier(std::unique_ptr<DesktopNotifier> notifier) { state().Desktop = std::move(notifier); }

void Device::DeliverDue() {
    State& device = Running();
    for (const Notification& n : std::exchange(device.Missed, {})) Notify(device.Expired, n, "a notification-expired listener");
    auto now = Engine::WallClock::Now();
    std::vector<Notification> due;
    for (Notification& n : device.List)
        if (!n.Shown && n.FireTime <= now) {
            n.Shown = true;
            due.push_back(n);
        }
    if (due.empty()) return;
    Save(device);
    std::stable_sort(due.begin(), due.end(), [](const Notification& a, const Notification& b) { return a.FireTime < b.FireTime; });
    for (const Notification& n : due) {
        Engine::Recorder::Add("notification-delivered", n.ChannelId + ":" + std::to_string(n.Id));
        device.Toast->Enqueue(n.Title, n.Body);
        if (device.Desktop) device.Desktop->Show(n.Title, n.Body);
        Notify(device.Delivered, n, "a notification-delivered listener");
    }
}

} // namespace Notifications
