#pragma once
#include <string>

namespace Sloshkit {

// The player's switch for every notification of the game, kept in the store (on until switched).
// Off, what is scheduled is cancelled and nothing new is scheduled.
namespace NotificationSwitch {
inline const std::string STORE_KEY = "notifications_on";

bool IsOn();
void Set(bool on);
} // namespace NotificationSwitch

} // namespace Sloshkit
