#pragma once

namespace Engine {

// Vibrates the device itself for the given time, where it can (a phone's browser); false where
// there is no such vibrator (a desktop).
bool Vibrate(int milliseconds);

} // namespace Engine
