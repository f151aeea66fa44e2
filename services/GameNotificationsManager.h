#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/WallClock.h"
#include "sdk/notifications/DeviceNotifications.h"

namespace Sloshkit {

struct GameNotification {
    std::optional<int> Id;
    std::string Title;
    std::string Body;
    std::optional<std::string> Group; // the channel
    std::optional<Engine::WallClock::TimePoint> DeliveryTime;
    std::optional<std::string> SmallIcon; // null: the default icon
    std::optional<std::string> LargeIcon;
    std::optional<int> BadgeNumber;
};

struct PendingNotification {
    GameNotification Notification;
    bool Reschedule = false;
};

struct NotificationChannelInfo {
    std::string Id;
    std::string Name;
    std::string Description;
};

// Schedules straight on the device (nothing is held back until the game goes to the background)
// and answers for the channels it was initialised with: cancelling all touches only those, and
// its events report only their notifications.
class GameNotificationsManager : public Engine::Component {
public:
    using Listener = std::function<void(const PendingNotification&)>;

    void Initialize(const std::vector<NotificationChannelInfo>& channels);
    bool Initialized() const { return !_channels.empty(); }
    // Null until initialised.
    std::shared_ptr<GameNotification> CreateNotification() const;
    // Null when it could not be scheduled (no group or delivery time, or an unknown channel).
    std::shared_ptr<PendingNotification> ScheduleNotification(const std::shared_ptr<GameNotification>& notification);
    // ScheduleNotification for each in order, with the device's list saved once.
    std::vector<std::shared_ptr<PendingNotification>> ScheduleNotifications(const std::vector<std::shared_ptr<GameNotification>>& notifications);
    void CancelNotification(int id);
    void CancelAllNotifications();

    int AddDeliveredListener(Listener listener);
    int AddExpiredListener(Listener listener);
    void RemoveListener(int token);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Owns(const std::string& channelId) const;
    void Raise(const std::vector<std::pair<int, Listener>>& listeners, const Notifications::Notification& notification);

    std::vector<std::string> _channels;
    std::vector<std::pair<int, Listener>> _delivered;
    std::vector<std::pair<int, Listener>> _expired;
    int _nextToken = 1;
    int _deviceDelivered = 0;
    int _deviceExpired = 0;
};

} // namespace Sloshkit
