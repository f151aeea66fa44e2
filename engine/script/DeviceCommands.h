#pragma once
#include <string>

#include "engine/script/ScriptDriver.h"

namespace Engine {

// Script commands that change what the device reports, headless or in a window:
//   advance-clock DURATION   (moves the wall clock: 90s, 30m, 25h, 2d)
//   screen WxH               (pixels; a window is resized)
//   safe-area X Y W H        (pixels, origin bottom-left)
void AddDeviceCommands(ScriptDriver& driver);
// One line of what the device reports now: "device: screen 1080x1920 safe-area 0 0 1080 1920 mobile
// wall-clock 2026-01-31T12:00:00Z".
std::string DeviceReport();

} // namespace Engine
