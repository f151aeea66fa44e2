/*
 * Reports that no vibration took place, whatever duration is asked for.
 */
#include "platform/sdl/Vibration.h"

namespace Engine {

bool Vibrate(int) { return false; }

} // namespace Engine
