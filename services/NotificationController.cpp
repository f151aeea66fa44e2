#include "services/NotificationController.h"

#include "engine/core/Random.h"
#include "engine/time/WallClock.h"
#include "sdk/notifications/LocalTime.h"
#include "services/NotificationTiming.h"

namespace Sloshkit {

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
    const auto now = Engine::WallClock::Now();
    NotificationTiming::Schedule({Reminder("Hello!", LocalTime::DaysLater(now, 1)), Reminder("Hello!", LocalTime::DaysLater(now, 2)),
                                  Reminder("We miss you", LocalTime::DaysLater(now, 7))});
}

void NotificationController::CancelAllNotification() { Notifications::Device::CancelChannel(NOTIFICATION_CHANNEL_ID); }

Notifications::Notification NotificationController::Reminder(const std::string& title, Engine::WallClock::TimePoint fireTime) const {
    Notifications::Notification notification;
    notification.ChannelId = NOTIFICATION_CHANNEL_ID;
    notification.Title = title;
    notification.Body = RandomMessage();
    notification.FireTime = fireTime;
    return notification;
}

// Back in the foreground the player is here: a reminder now would only interrupt the game.
void NotificationController::OnApplicationPause(bool paused) {
    if (paused) RegisterNotification();
    else CancelAllNotification();
}

} // namespace Sloshkit
