#include "services/NotificationSwitch.h"

#include "engine/store/PlayerPrefs.h"
#include "sdk/notifications/DeviceNotifications.h"

namespace Sloshkit {

bool NotificationSwitch::IsOn() { return Engine::PlayerPrefs::GetInt(STORE_KEY, 1) == 1; }

void NotificationSwitch::Set(bool on) {
    Engine::PlayerPrefs::SetInt(STORE_KEY, on ? 1 : 0);
    if (!on) Notifications::Device::CancelAll();
}

} // namespace Sloshkit
