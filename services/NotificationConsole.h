#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/WallClock.h"
#include "services/FireBaseEntity.h"
#include "services/GameNotificationsManager.h"
#include "shell/base/Singleton.h"

namespace Sloshkit {

// Posts the remotely configured pushes through the notifications manager it drives, on three
// channels whose ids are used exactly as written.
class NotificationConsole : public Singleton<NotificationConsole> {
public:
    static inline const std::string ChannelId = "game_channel0sssss";
    static inline const std::string ReminderChannelId = "reminder_channel1sssssss";
    static inline const std::string NewsChannelId = "news_channel2ssss";
    // A push item's delay must be finite and within this many hours, or it is skipped.
    static constexpr double MAX_DELIVERY_HOURS = 5 * 365.25 * 24;

    Engine::Ref<GameNotificationsManager> manager;

    // A manager that is set and initialised, so that what is sent is really queued.
    bool CanSchedule() const;

    void SendNotification(int32_t id, const std::string& title, const std::string& body,
                          Engine::WallClock::TimePoint deliveryTime, std::optional<int32_t> badgeNumber = std::nullopt,
                          bool reschedule = false, const std::optional<std::string>& channelId = std::nullopt,
                          const std::optional<std::string>& smallIcon = std::nullopt,
                          const std::optional<std::string>& largeIcon = std::nullopt);
    // At now + deliveryHour hours; false (with a log line) for a delay that is not finite or out of range.
    bool SendNotification(const FireBaseEntity::PushFireBaseItemData& item);
    // SendNotification for each item, with the device's list saved once; how many were queued.
    size_t SendNotifications(std::span<const FireBaseEntity::PushFireBaseItemData> items);
    void CanAllNotification();
    void CancelPendingNotificationItem(const PendingNotification& itemToCancel);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Null without a manager ready to make one.
    std::shared_ptr<GameNotification> MakeNotification(int32_t id, const std::string& title, const std::string& body,
                                                       Engine::WallClock::TimePoint deliveryTime, std::optional<int32_t> badgeNumber,
                                                       const std::optional<std::string>& channelId,
                                                       const std::optional<std::string>& smallIcon,
                                                       const std::optional<std::string>& largeIcon) const;
    // Logs what the manager made of `sent`; false when it was not scheduled.
    bool LogQueued(const GameNotification& sent, const std::shared_ptr<PendingNotification>& pending, bool reschedule);
    void QueueEvent(const std::string& eventText);

    int _deliveredToken = 0;
    int _expiredToken = 0;
};

} // namespace Sloshkit
