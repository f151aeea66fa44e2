#include "services/NotificationTiming.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/runtime/World.h"
#include "sdk/notifications/LocalTime.h"
#include "services/NotificationSwitch.h"

namespace Sloshkit {
namespace {
using TimePoint = Engine::WallClock::TimePoint;
using Notifications::Notification;

struct Setting {
    QuietHours Quiet;
};
Setting& setting() { return Engine::World::Current().Get<Setting>(); }

constexpr int MINUTES_A_DAY = 24 * 60;
} // namespace

bool QuietHours::Contains(int minuteOfDay) const {
    if (Empty()) return false;
    if (StartMinute < EndMinute) return minuteOfDay >= StartMinute && minuteOfDay < EndMinute;
    return minuteOfDay >= StartMinute || minuteOfDay < EndMinute;
}

std::optional<QuietHours> QuietHours::Parse(const std::string& text) {
    if (text.empty()) return QuietHours{};
    int startHour = -1, startMinute = -1, endHour = -1, endMinute = -1, used = 0;
    if (std::sscanf(text.c_str(), "%2d:%2d-%2d:%2d%n", &startHour, &startMinute, &endHour, &endMinute, &used) != 4 ||
        used != static_cast<int>(text.size()) || text.size() != 11)
        return std::nullopt;
    for (int hour : {startHour, endHour})
        if (hour < 0 || hour > 23) return std::nullopt;
    for (int minute : {startMinute, endMinute})
        if (minute < 0 || minute > 59) return std::nullopt;
    return QuietHours{startHour * 60 + startMinute, endHour * 60 + endMinute};
}

void NotificationTiming::SetQuietHours(QuietHours quiet) { setting().Quiet = quiet; }
QuietHours NotificationTiming::Quiet() { return setting().Quiet; }

TimePoint NotificationTiming::OutOfQuietHours(TimePoint time, const QuietHours& quiet) {
    if (!quiet.Contains(LocalTime::MinuteOfDay(time))) return time;
    const int spread = Engine::Random::Range(0, static_cast<int>(std::chrono::seconds(MAX_SPREAD).count()) + 1);
    return LocalTime::NextAt(time, quiet.EndMinute % MINUTES_A_DAY) + std::chrono::seconds(spread);
}

std::vector<int> NotificationTiming::Schedule(std::vector<Notification> notifications) {
    if (!NotificationSwitch::IsOn()) return std::vector<int>(notifications.size(), 0);
    struct Entry {
        TimePoint Time;
        Notification* Wanted; // null: `Held`, one already on the device
        Notification Held;
    };
    std::vector<Entry> entries; // those on the device first: at the same time, the newcomer moves
    for (const Notification& n : Notifications::Device::List()) {
        const bool replaced = std::any_of(notifications.begin(), notifications.end(), [&](const Notification& wanted) {
            return wanted.Id != 0 && wanted.Id == n.Id && wanted.ChannelId == n.ChannelId;
        });
        if (!n.Shown && !replaced) entries.push_back({n.FireTime, nullptr, n});
    }
    for (Notification& n : notifications) entries.push_back({n.FireTime, &n, {}});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Time < b.Time; });

    const QuietHours quiet = Quiet();
    std::vector<Notification> moved;
    std::optional<TimePoint> previous;
    for (Entry& entry : entries) {
        TimePoint time = entry.Time;
        if (previous && time < *previous + SPACING) time = *previous + SPACING;
        time = OutOfQuietHours(time, quiet);
        previous = time;
        if (entry.Wanted) entry.Wanted->FireTime = time;
        else if (time != entry.Time) {
            entry.Held.FireTime = time;
            moved.push_back(entry.Held);
        }
    }
    const size_t asked = notifications.size();
    notifications.insert(notifications.end(), moved.begin(), moved.end());
    std::vector<int> ids = Notifications::Device::ScheduleAll(notifications);
    ids.resize(asked);
    return ids;
}

} // namespace Sloshkit
