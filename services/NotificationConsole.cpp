/*
 * Builds notifications from plain values or from push schedule items, has the manager schedule
 * them, and logs what became of each. Awake keeps both objects across scenes, and Start gives the
 * manager its channels; before that, MakeNotification gets null from the manager and nothing is
 * sent. Both ways of sending go through MakeNotification and then LogQueued. The delivered and
 * expired events the manager raises end up as debug lines too.
 */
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

std::shared_ptr<GameNotification> NotificationConsole::MakeNotification(int32_t id, const std::string& title, const std::string& body,
                                                                        Engine::WallClock::TimePoint deliveryTime,
                                                                        std::optional<int32_t> badgeNumber,
                                                                        const std::optional<std::string>& channelId,
                                                                        const std::optional<std::string>& smallIcon,
                                                                        const std::optional<std::string>& largeIcon) const {
    // Null comes back both without a manager and with one that has no channels yet, so callers
    // need to test only the result.
    if (!manager) return nullptr;
    std::shared_ptr<GameNotification> notification = manager->CreateNotification();
    if (!notification) return nullptr;
    notification->Id = id;
    notification->Title = title;
    notification->Body = body;
    // An absent and an empty channel id both fall back to the default channel; any other id is
    // passed on as it is, and the manager refuses it if it is not one of its own.
    notification->Group = channelId && !channelId->empty() ? *channelId : ChannelId;
    notification->DeliveryTime = deliveryTime;
    notification->SmallIcon = smallIcon;
    notification->LargeIcon = largeIcon;
    if (badgeNumber) notification->BadgeNumber = *badgeNumber;
    return notification;
}

bool NotificationConsole::LogQueued(const GameNotification& sent, const std::shared_ptr<PendingNotification>& pending, bool reschedule) {
    // The id logged is the requested one, with 0 for none, not the one the device returned.
    std::string id = std::to_string(sent.Id.value_or(0));
    if (!pending) {
        Engine::Diagnostics::Error("NotificationConsole: notification " + id + " could not be scheduled");
        return false;
    }
    pending->Reschedule = reschedule;
    // The delivery time can be dereferenced here: the manager returns null for a request without
    // one, and that case has already left above.
    QueueEvent("Queued event with ID \"" + id + "\" at time " + Engine::WallClock::Format(*sent.DeliveryTime, "%H:%M"));
    return true;
}

void NotificationConsole::SendNotification(int32_t id, const std::string& title, const std::string& body,
                                           Engine::WallClock::TimePoint deliveryTime, std::optional<int32_t> badgeNumber,
                                           bool reschedule, const std::optional<std::string>& channelId,
                                           const std::optional<std::string>& smallIcon, const std::optional<std::string>& largeIcon) {
    auto notification = MakeNotification(id, title, body, deliveryTime, badgeNumber, channelId, smallIcon, largeIcon);
    // A non-null notification also proves that manager is set, since MakeNotification returns null
    // without it.
    if (notification) LogQueued(*notification, manager->ScheduleNotification(notification), reschedule);
}

bool NotificationConsole::SendNotification(const FireBaseEntity::PushFireBaseItemData& item) {
    // Wraps the item as a span of one, so a single push gets the same hour check and logging as a
    // batch.
    return SendNotifications({&item, 1}) == 1;
}

size_t NotificationConsole::SendNotifications(std::span<const FireBaseEntity::PushFireBaseItemData> items) {
    // Read once for the whole batch, so items keep their exact spacing: hours 1 and 3 end up two
    // hours apart however long the loop takes.
    const auto now = Engine::WallClock::Now();
    std::vector<std::shared_ptr<GameNotification>> batch;
    for (const FireBaseEntity::PushFireBaseItemData& item : items) {
        double hours = item.deliveryHour;
        // NaN would slip through both range comparisons, hence the isfinite test. The check has to
        // come before the cast below, because converting a floating value that does not fit the
        // clock's integer ticks is undefined. A refused item is skipped and the others still go
        // out.
        if (!std::isfinite(hours) || hours < 0 || hours > MAX_DELIVERY_HOURS) {
            std::ostringstream line;
            line << "NotificationConsole: push " << item.id << " skipped: deliveryHour " << hours << " is not between 0 and 5 years";
            Engine::Diagnostics::Error(line.str());
            continue;
        }
        // Fractions of an hour survive, as the hours are held as a double until the cast: 1.5
        // becomes 5400 seconds in the clock's own unit.
        auto delay = std::chrono::duration_cast<Engine::WallClock::TimePoint::duration>(std::chrono::duration<double, std::ratio<3600>>(hours));
        // The item's own badge, channel and icons are not passed on; with no channel given,
        // ChannelId is used.
        auto notification = MakeNotification(item.id, item.title.value_or(""), item.body.value_or(""), now + delay, std::nullopt,
                                             std::nullopt, std::nullopt, std::nullopt);
        if (notification) batch.push_back(std::move(notification));
    }
    // Without a manager the batch is always empty, so this return also guards the call below.
    if (batch.empty()) return 0;
    const auto pending = manager->ScheduleNotifications(batch);
    size_t queued = 0;
    // The manager returns one entry per request in the same order, so index i pairs a notification
    // with its outcome. Only those that were really scheduled are counted.
    for (size_t i = 0; i < batch.size(); ++i) queued += LogQueued(*batch[i], pending[i], false) ? 1 : 0;
    return queued;
}

void NotificationConsole::CanAllNotification() {
    if (manager) manager->CancelAllNotifications();
}

void NotificationConsole::CancelPendingNotificationItem(const PendingNotification& itemToCancel) {
    // Cancelling goes by id alone, so a notification without one is left as it is.
    if (!manager || !itemToCancel.Notification.Id) return;
    manager->CancelNotification(*itemToCancel.Notification.Id);
    MPHelper::DebugLog("Cancelled notification with ID \"" + IdText(itemToCancel) + "\"");
}

void NotificationConsole::Awake() {
    Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
    // The manager may sit on a game object of its own, which has to outlive the scene as well for
    // the pointer to stay usable.
    if (manager) Engine::SceneManager::DontDestroyOnLoad(&manager->GetGameObject());
}

void NotificationConsole::Start() {
    if (!manager) return;
    // Until this has run CanSchedule is false, and a send made earlier is dropped, not held for
    // later.
    manager->Initialize({{ChannelId, "Default Game Channel", "Generic notifications"},
                         {NewsChannelId, "News Channel", "News feed notifications"},
                         {ReminderChannelId, "Reminder Channel", "Reminder notifications"}});
}

void NotificationConsole::OnEnable() {
    if (!manager) return;
    // Listening can begin before Start has set up the channels, because the manager drops events
    // from channels it does not own. The tokens are kept for OnDisable, which must remove these
    // callbacks as they capture this.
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
