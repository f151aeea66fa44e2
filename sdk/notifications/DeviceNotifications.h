#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/WallClock.h"
#include "sdk/notifications/DesktopNotifier.h"

// Stand-in for the phone's notification service. Its list lives in the key-value store under
// STORE_KEY and outlives the process, as a phone's does. Fire times are on the engine's wall
// clock. While the game runs, a due notification is delivered: a toast at the top of the screen
// for TOAST_SECONDS, the desktop notifier if one is installed, the delivered listeners, and a
// "notification-delivered" record (detail "<channel>:<id>", as for the other records). One that fell due while the game was closed is reported at
// the first use in the next run with a diagnostics line and a "notification-expired" record, and
// to the expired listeners at the first delivery run (a frame later, once the components
// subscribing while their scene is built have started). Either way it then stays shown until cancelled.
// A stored entry with a field missing, of another type or out of range is dropped with one line (and
// from the store at the first use), the others kept.
namespace Notifications {

enum class Importance { None = 0,
                        Min = 1,
                        Low = 2,
                        Default = 3,
                        High = 4 };

struct Channel {
    std::string Id;
    std::string Name;
    std::string Description;
    Notifications::Importance Importance = Importance::Default;
};

struct Notification {
    int Id = 0; // 0 when scheduled: the device picks the lowest positive one not in use on the channel
    std::string ChannelId;
    std::string Title;
    std::string Body;
    Engine::WallClock::TimePoint FireTime;
    std::optional<std::string> SmallIcon;
    std::optional<std::string> LargeIcon;
    std::optional<int> BadgeNumber;
    bool Shown = false; // delivered, or fell due while the game was closed
};

class Device {
public:
    static constexpr const char* STORE_KEY = "device.notifications";
    static constexpr double TOAST_SECONDS = 3;

    static void RegisterChannel(const Channel& channel); // a known id is updated
    static std::vector<Channel> Channels();

    // Returns the id, or 0 (with a diagnostics line) when the channel is not registered, as a
    // phone drops those. A notification with the channel and id of one on the device replaces it.
    static int Schedule(Notification notification);
    // Schedule for each in order, with the list saved once: the ids, 0 for each one dropped.
    static std::vector<int> ScheduleAll(const std::vector<Notification>& notifications);
    static void Cancel(const std::string& channelId, int id); // scheduled or shown
    static void CancelChannel(const std::string& channelId);
    static void CancelAll();
    // Soonest first; reads the store without starting the delivery.
    static std::vector<Notification> List();
    // One line a notification: "<channel> <id> <fire time> scheduled|shown "<title>" "<body>"".
    static std::string Describe();

    using Listener = std::function<void(const Notification&)>;
    static int OnDelivered(Listener listener);
    static int OnExpired(Listener listener);
    static void RemoveListener(int token);

    // Without one (headless, tests) a delivery shows only the toast.
    static void InstallDesktopNotifier(std::unique_ptr<DesktopNotifier> notifier);

    // Runs each frame while the game uses the device: delivers what fell due.
    static void DeliverDue();
};

} // namespace Notifications
