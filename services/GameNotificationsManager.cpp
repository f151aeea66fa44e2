/*
 * Passes notifications to the device and reports the device's events back, limited to the channels
 * given to Initialize. Scheduling filters the requests, sends the remaining ones as one batch and
 * lines the returned ids up with the original requests. While the component is enabled, delivered
 * and expired events come in through two device listeners and go out through Raise to the
 * listeners registered here. The channel list decides all of it: until it is filled, nothing is
 * scheduled, cancelled or reported.
 */
#include "services/GameNotificationsManager.h"

#include <algorithm>

#include "services/NotificationTiming.h"

namespace Sloshkit {

// A second call replaces the owned channels: one left out of the new list is no longer scheduled
// on, cancelled or reported here. An empty list puts the manager back to uninitialised.
void GameNotificationsManager::Initialize(const std::vector<NotificationChannelInfo>& channels) {
    _channels.clear();
    for (const NotificationChannelInfo& channel : channels) {
        Notifications::Device::RegisterChannel({channel.Id, channel.Name, channel.Description, Notifications::Importance::Default});
        _channels.push_back(channel.Id);
    }
}

std::shared_ptr<GameNotification> GameNotificationsManager::CreateNotification() const {
    return Initialized() ? std::make_shared<GameNotification>() : nullptr;
}

std::shared_ptr<PendingNotification> GameNotificationsManager::ScheduleNotification(const std::shared_ptr<GameNotification>& notification) {
    // The result has one slot per request, null or not, so front() always exists here.
    return ScheduleNotifications({notification}).front();
}

std::vector<std::shared_ptr<PendingNotification>> GameNotificationsManager::ScheduleNotifications(
    const std::vector<std::shared_ptr<GameNotification>>& notifications) {
    std::vector<Notifications::Notification> batch;
    std::vector<size_t> sentFrom; // the index in `notifications` of each one in `batch`
    for (size_t i = 0; i < notifications.size(); ++i) {
        const GameNotification* notification = notifications[i].get();
        // A request that cannot be sent is left out of the batch, but its slot in the result stays
        // null, so callers can match results to requests by index.
        if (!notification || !notification->Group || !notification->DeliveryTime || !Owns(*notification->Group)) continue;
        Notifications::Notification& device = batch.emplace_back();
        device.Id = notification->Id.value_or(0);
        device.ChannelId = *notification->Group;
        device.Title = notification->Title;
        device.Body = notification->Body;
        device.FireTime = *notification->DeliveryTime;
        device.SmallIcon = notification->SmallIcon;
        device.LargeIcon = notification->LargeIcon;
        device.BadgeNumber = notification->BadgeNumber;
        sentFrom.push_back(i);
    }
    std::vector<std::shared_ptr<PendingNotification>> pending(notifications.size());
    if (batch.empty()) return pending;
    const std::vector<int> ids = NotificationTiming::Schedule(batch);
    // Maps batch positions back to request positions. With three requests of which the first has
    // no group, sentFrom is {1, 2}; returned ids {7, 0} then give {null, 7, null}, as an id of 0
    // counts as not scheduled.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0) continue;
        auto& scheduled = pending[sentFrom[i]] = std::make_shared<PendingNotification>();
        scheduled->Notification = *notifications[sentFrom[i]];
        // The id the device returned replaces the requested one, since later cancelling goes by
        // id.
        scheduled->Notification.Id = ids[i];
    }
    return pending;
}

void GameNotificationsManager::CancelNotification(int id) {
    // The caller gives only an id, not its channel, so the cancel is issued on each owned channel.
    for (const std::string& channel : _channels) Notifications::Device::Cancel(channel, id);
}

void GameNotificationsManager::CancelAllNotifications() {
    for (const std::string& channel : _channels) Notifications::Device::CancelChannel(channel);
}

int GameNotificationsManager::AddDeliveredListener(Listener listener) {
    // Both lists draw tokens from one counter, so a token names a single entry and RemoveListener
    // can search both lists without being told which.
    _delivered.emplace_back(_nextToken, std::move(listener));
    return _nextToken++;
}

int GameNotificationsManager::AddExpiredListener(Listener listener) {
    _expired.emplace_back(_nextToken, std::move(listener));
    return _nextToken++;
}

void GameNotificationsManager::RemoveListener(int token) {
    for (auto* listeners : {&_delivered, &_expired})
        std::erase_if(*listeners, [token](const auto& entry) { return entry.first == token; });
}

void GameNotificationsManager::OnEnable() {
    // The callbacks hold a bare this, so OnDisable has to remove them before the component goes
    // away.
    _deviceDelivered = Notifications::Device::OnDelivered([this](const auto& n) { Raise(_delivered, n); });
    _deviceExpired = Notifications::Device::OnExpired([this](const auto& n) { Raise(_expired, n); });
}

void GameNotificationsManager::OnDisable() {
    Notifications::Device::RemoveListener(_deviceDelivered);
    Notifications::Device::RemoveListener(_deviceExpired);
}

bool GameNotificationsManager::Owns(const std::string& channelId) const {
    return std::find(_channels.begin(), _channels.end(), channelId) != _channels.end();
}

void GameNotificationsManager::Raise(const std::vector<std::pair<int, Listener>>& listeners, const Notifications::Notification& notification) {
    if (!Owns(notification.ChannelId)) return;
    PendingNotification pending;
    pending.Notification = {notification.Id, notification.Title, notification.Body, notification.ChannelId,
                            notification.FireTime, notification.SmallIcon, notification.LargeIcon, notification.BadgeNumber};
    // Iterates over a copy, because a listener may add or remove listeners while it runs, which
    // would invalidate the loop over the original. One removed during the round is still called in
    // that round.
    auto copy = listeners;
    for (auto& entry : copy) entry.second(pending);
}

} // namespace Sloshkit
