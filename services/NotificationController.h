#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/WallClock.h"
#include "sdk/notifications/DeviceNotifications.h"

namespace Sloshkit {

// The reminders: three are scheduled whenever the game goes to the background or quits, one, two
// and seven local days later at the same time of day; the next start and a return to the
// foreground cancel them. They live on their own channel and only that channel is cancelled, so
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

protected:
    void Start() override { BehaviourStart(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { RegisterNotification(); }

private:
    Notifications::Notification Reminder(const std::string& title, Engine::WallClock::TimePoint fireTime) const;
};

} // namespace Sloshkit
