#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/WallClock.h"
#include "sdk/notifications/DeviceNotifications.h"

namespace Sloshkit {

// A window of the local day, from Start up to End (minutes since midnight); it may span midnight.
// Start == End: no window.
struct QuietHours {
    int StartMinute = 0;
    int EndMinute = 0;

    bool Empty() const { return StartMinute == EndMinute; }
    bool Contains(int minuteOfDay) const;
    // "22:00-08:00"; empty text: no window; nullopt for anything else.
    static std::optional<QuietHours> Parse(const std::string& text);
};

// Where the game's notifications may fire: a wanted time inside the quiet hours moves to their end
// plus a spread, so a crowd of phones does not wake at once, and no two fire within SPACING of each
// other (the later one moves).
class NotificationTiming {
public:
    static constexpr std::chrono::hours SPACING{1};
    static constexpr std::chrono::minutes MAX_SPREAD{15};

    // This run's window (none until set).
    static void SetQuietHours(QuietHours quiet);
    static QuietHours Quiet();

    // `time`, or when it falls in `quiet`, the window's end plus 0 to MAX_SPREAD.
    static Engine::WallClock::TimePoint OutOfQuietHours(Engine::WallClock::TimePoint time, const QuietHours& quiet);
    // Device::ScheduleAll with the fire times moved by the rules, against what the device already
    // holds: one scheduled there that now comes too soon after another moves too. With the
    // player's switch off, nothing: a 0 for each.
    static std::vector<int> Schedule(std::vector<Notifications::Notification> notifications);
};

} // namespace Sloshkit
