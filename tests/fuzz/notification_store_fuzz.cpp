// The device's notification list as the store holds it (any text under its key). Properties:
// reading and listing never crash and give fire times from the epoch to 2200; starting the device
// keeps every entry that read; whatever the store holds after each step reads back, in a new run,
// to the live list; a new notification gets an id of its own on its channel and its cancel leaves
// the rest as they were; and past the last fire time every entry is shown, whether it fell due
// while the game ran (a delivery) or while it was closed (at the next start).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sdk/notifications/DeviceNotifications.h"

namespace {
using Notifications::Channel;
using Notifications::Device;
using Notifications::Notification;
using Clock = Engine::WallClock;

void Require(bool holds) {
    if (!holds) std::abort();
}

// 2200-01-01T00:00:00Z, the latest fire time the store may hold; the earliest is the epoch.
const Clock::TimePoint LATEST = Clock::TimePoint(std::chrono::seconds(7258118400));
const Clock::TimePoint BEFORE_ALL = Clock::TimePoint(-std::chrono::hours(24));

auto Fields(const Notification& n) {
    return std::tie(n.Id, n.ChannelId, n.Title, n.Body, n.FireTime, n.SmallIcon, n.LargeIcon, n.BadgeNumber, n.Shown);
}
bool Same(const Notification& a, const Notification& b) { return Fields(a) == Fields(b); }
bool SameLists(const std::vector<Notification>& a, const std::vector<Notification>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), Same);
}
bool SameChannels(const std::vector<Channel>& a, const std::vector<Channel>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Channel& x, const Channel& y) {
        return std::tie(x.Id, x.Name, x.Description, x.Importance) == std::tie(y.Id, y.Name, y.Description, y.Importance);
    });
}

// A new run on the same store (which outlives the engine world, as the file does), its clock at
// `now`: before every stored fire time, so nothing falls due while it runs, or after all of them.
void Restart(std::optional<Engine::World>& world, Clock::TimePoint now = BEFORE_ALL) {
    world.reset();
    world.emplace();
    Engine::Platform::Install(std::make_unique<Engine::HeadlessPlatform>());
    Clock::Set(now);
}

// What the store holds reads back, in a new run, to the live device's channels and list.
void RequireStoreReadsBack(std::optional<Engine::World>& world) {
    const std::vector<Channel> channels = Device::Channels();
    const std::vector<Notification> list = Device::List();
    Restart(world);
    Require(SameLists(Device::List(), list) && SameChannels(Device::Channels(), channels));
}

void RequireListed(const std::vector<Notification>& list) {
    Require(std::is_sorted(list.begin(), list.end(), [](const Notification& a, const Notification& b) { return a.FireTime < b.FireTime; }));
    for (const Notification& n : list) Require(n.FireTime >= Clock::TimePoint{} && n.FireTime <= LATEST);
}

int FreshId(const std::string& channel) {
    const std::vector<Notification> before = Device::List();
    Notification reminder;
    reminder.ChannelId = channel;
    reminder.Title = "Tubes are waiting";
    reminder.FireTime = LATEST;
    const int id = Device::Schedule(reminder);
    Require(id > 0);
    for (const Notification& n : before) Require(n.ChannelId != channel || n.Id != id);
    return id;
}

bool AllShown(const std::vector<Notification>& list) {
    return std::all_of(list.begin(), list.end(), [](const Notification& n) { return n.Shown; });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Diagnostics::SetSink([](const std::string&) {}), true);
    (void)quiet;
    std::optional<Engine::World> world;
    Restart(world);
    Engine::PlayerPrefs::OpenInMemory();
    Engine::PlayerPrefs::SetString(Device::STORE_KEY, std::string(reinterpret_cast<const char*>(data), size));

    const std::vector<Notification> read = Device::List(); // without starting the device
    RequireListed(read);
    (void)Device::Describe();
    const std::vector<Channel> channels = Device::Channels(); // starts it: nothing is due yet
    const std::vector<Notification> live = Device::List();
    Require(SameLists(live, read));
    RequireStoreReadsBack(world);

    // A channel of the stored list when it has one, so the new id must avoid the stored ones.
    const std::string channel = channels.empty() ? "fuzz" : channels.front().Id;
    if (channels.empty()) Device::RegisterChannel({channel, "Fuzz", "", Notifications::Importance::Default});
    const int id = FreshId(channel);
    RequireStoreReadsBack(world);
    Device::Cancel(channel, id);
    Require(SameLists(Device::List(), live));

    Clock::Set(LATEST + std::chrono::seconds(1)); // a delivery run: everything falls due at once
    Device::DeliverDue();
    Require(Device::List().size() == live.size() && AllShown(Device::List()));
    RequireStoreReadsBack(world);

    Engine::PlayerPrefs::SetString(Device::STORE_KEY, std::string(reinterpret_cast<const char*>(data), size));
    Restart(world, LATEST + std::chrono::seconds(1)); // a start after all of them fell due while the game was closed
    Device::Channels();
    Require(Device::List().size() == read.size() && AllShown(Device::List()));
    RequireStoreReadsBack(world);
    world.reset();
    Engine::PlayerPrefs::Close();
    return 0;
}
