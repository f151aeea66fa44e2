#include "services/NotificationConsole.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "shell/base/MPHelper.h"

namespace Sloshkit {
namespace {
std::string IdText(const PendingNotification& pending) {
    return pending.Notification.Id ? std::to_string(*pending.Notification.Id) : "";
}
} // namespace

bool NotificationConsole::CanSchedule() const { return manager && manager->Initialized(); }

void NotificationConsole::SendNotification(int32_t id, const std::string& title, const std::string& body,
                                           Engine::WallClock::TimePoint deliveryTime, std::optional<int32_t> badgeNumber,
                                           bool reschedule, const std::optional<std::string>& channelId,
                                           const std::optional<std::string>& smallIcon, const std::optional<std::string>& largeIcon) {
    if (!manager) return;
    std::shared_ptr<GameNotification> notification = manager->CreateNotification();
    if (!notification) return;
    notification->Id = id;
    notification->Title = title;
    notification->Body = body;
    notification->Group = channelId && !channelId->empty() ? *channelId : ChannelId;
    notification->DeliveryTime = deliveryTime;
    notification->SmallIcon = smallIcon;
    notification->LargeIcon = largeIcon;
    if (badgeNumber) notification->BadgeNumber = *badgeNumber;
    std::shared_ptr<PendingNotification> pending = manager->ScheduleNotification(notification);
    if (!pending) {
        Engine::Diagnostics::Error("NotificationConsole: notification " + std::to_string(id) + " could not be scheduled");
        return;
    }
    pending->Reschedule = reschedule;
    QueueEvent("Queued event with ID \"" + std::to_string(id) + "\" at time " + Engine::WallClock::Format(deliveryTime, "%H:%M"));
}

bool NotificationConsole::SendNotification(const FireBaseEntity::PushFireBaseItemData& item) {
    double hours = item.deliveryHour;
    if (!std::isfinite(hours) || hours < 0 || hours > MAX_DELIVERY_HOURS) {
        std::ostringstream line;
        line << "NotificationConsole: push " << item.id << " skipped: deliveryHour " << hours << " is not between 0 and 5 years";
        Engine::Diagnostics::Error(line.str());
        return false;
    }
    auto delay = std::chrono::duration_cast<Engine::WallClock::TimePoint::duration>(std::chrono::duration<double, std::ratio<3600>>(hours));
    SendNotification(item.id, item.title.value_or(""), item.body.value_or(""), Engine::WallClock::Now() + delay);
    return true;
}

void NotificationConsole::CanAllNotification() {
    if (manager) manager->CancelAllNotifications();
}

void NotificationConsole::CancelPendingNotificationItem(const PendingNotification& itemToCancel) {
    if (!manager || !itemToCancel.Notification.Id) return;
    manager->CancelNotification(*itemToCancel.Notification.Id);
    MPHelper::DebugLog("Cancelled notification with ID \"" + IdText(itemToCancel) + "\"");
}

void NotificationConsole::Awake() {
    Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
    if (manager) Engine::SceneManager::DontDestroyOnLoad(&manager->GetGameObject());
}

void NotificationConsole::Start() {
    if (!manager) return;
    manager->Initialize({{ChannelId, "Default Game Channel", "Generic notifications"},
                         {NewsChannelId, "News Channel", "News feed notifications"},
                         {ReminderChannelId, "Reminder Channel", "Reminder notifications"}});
}

void NotificationConsole::OnEnable() {
    if (!manager) return;
    _deliveredToken = manager->AddDeliveredListener(
        [this](const PendingNotification& n) { QueueEvent("OnDelivered notification with ID \"" + IdText(n) + "\""); });
    _expiredToken = manager->AddExpiredListener(
        [this](const PendingNotification& n) { QueueEvent("OnExpired notification with ID \"" + IdText(n) + "\""); });
}

void NotificationConsole::OnDisable() {
    if (!manager) return;
    manager->RemoveListener(_deliveredToken);
    manager->RemoveListener(_expiredToken);
}

void NotificationConsole::QueueEvent(const std::string& eventText) {
    MPHelper::DebugLog("Queueing event with text \"" + eventText + "\"");
}

} // namespace Sloshkit
