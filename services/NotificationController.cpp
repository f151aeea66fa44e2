#include "services/NotificationController.h"

#include "engine/core/Random.h"
#include "engine/time/WallClock.h"

namespace Sloshkit {
namespace {
constexpr std::chrono::hours DAY{24};
}

void NotificationController::BehaviourStart() {
    CancelAllNotification();
    Notifications::Device::RegisterChannel(m_AndroidNotificationChannel);
}

std::string NotificationController::RandomMessage() const {
    if (notiMsg.empty()) return "";
    return notiMsg[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(notiMsg.size())))];
}

void NotificationController::RegisterNotification() {
    CancelAllNotification();
    ScheduleNotification("Hello!", RandomMessage(), DAY);
    ScheduleNotification("Hello!", RandomMessage(), 2 * DAY);
    ScheduleNotification("We miss you", RandomMessage(), 7 * DAY);
}

void NotificationController::CancelAllNotification() { Notifications::Device::CancelChannel(NOTIFICATION_CHANNEL_ID); }

void NotificationController::ScheduleNotification(const std::string& title, const std::string& message, std::chrono::seconds timeSpan) {
    ScheduleNotificationAndroid(title, message, timeSpan);
}

void NotificationController::ScheduleNotificationAndroid(const std::string& title, const std::string& message,
                                                         std::chrono::seconds timeSpan) {
    Notifications::Notification notification;
    notification.ChannelId = NOTIFICATION_CHANNEL_ID;
    notification.Title = title;
    notification.Body = message;
    notification.FireTime = Engine::WallClock::Now() + timeSpan;
    Notifications::Device::Schedule(std::move(notification));
}

void NotificationController::OnApplicationPause(bool paused) {
    if (paused) RegisterNotification();
}

} // namespace Sloshkit
