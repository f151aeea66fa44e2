#include "platform/sdl/Vibration.h"

#include <emscripten.h>

namespace Engine {

bool Vibrate(int milliseconds) {
    return EM_ASM_INT({ return typeof navigator.vibrate === "function" && navigator.vibrate($0) ? 1 : 0; }, milliseconds) != 0;
}

} // namespace Engine
