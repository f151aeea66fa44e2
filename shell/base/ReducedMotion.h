#pragma once
#include <string>

// Calmer effects for a player who asks for them: the "Reduce motion" setting, kept under its own
// store key apart from the saved progress, or the system's wish for less motion (the browser's
// prefers-reduced-motion, handed over by the web page). Effects ask IsOn() each time they start.
namespace ReducedMotion {
inline const std::string STORE_KEY = "reduce_motion";

// The setting or the system asks for less motion.
bool IsOn();
// The player's own setting.
bool IsSet();
void Set(bool on);
void SetSystemPreference(bool reduce);
} // namespace ReducedMotion
