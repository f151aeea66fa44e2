#include "platform/sdl/NetworkProbe.h"

#include <emscripten.h>

namespace Engine {

// The browser's own word on whether it is online; it has no view of the network interfaces.
bool HasLocalNetwork() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

} // namespace Engine
