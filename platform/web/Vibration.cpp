#include "platform/sdl/Vibration.h"

#include <emscripten.h>

namespace Engine {

// The inline script is JavaScript, which the C++ formatter would break.
// clang-format off
bool Vibrate(int milliseconds) {
    return EM_ASM_INT({ return typeof navigator.vibrate === "function" && navigator.vibrate($0) ? 1 : 0; }, milliseconds) != 0;
}
// clang-format on

} // namespace Engine
