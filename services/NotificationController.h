#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "sdk/notifications/DeviceNotifications.h"

namespace Sloshkit {

// The reminders: three are scheduled whenever the game goes to the background or quits, and the
// next start cancels them. They live on their own channel and only that channel is cancelled, so
// the remotely configured pushes survive both.
class NotificationController : public Engine::Component {
public:
    static inline const std::string NOTIFICATION_CHANNEL_ID = "tintrove_notification_channel";

    std::vector<std::string> notiMsg{"Play now to kill free time"};
    Notifications::Channel m_AndroidNotificationChannel{NOTIFICATION_CHANNEL_ID, "Tintrove Notification Channel",
                                                        "Generic Notification Channel", Notifications::Importance::High};

    void BehaviourStart();
    std::string RandomMessage() const;
    void RegisterNotification();
    void CancelAllNotification();
    void ScheduleNotification(const std::string& title, const std::string& message, std::chrono::seconds timeSpan);
    void ScheduleNotificationAndroid(const std::string& title, const std::string& message, std::chrono::seconds timeSpan);

protected:
    void Start() override { BehaviourStart(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { RegisterNotification(); }
};

} // namespace Sloshkit
