#include "platform/sdl/AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace Engine {
namespace {
std::string lastMessage;

// libasound's error handler type; SDL loads the library itself, so it is reached by name.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void KeepLast(const char*, int, const char* function, int, const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    lastMessage = std::string(function ? function : "alsa") + ": " + text;
}
} // namespace

void HoldBackAlsaMessages() {
    // Kept open for the run: the handler must outlive every ALSA call SDL makes.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(KeepLast);
}

std::string LastAlsaMessage() { return lastMessage; }

} // namespace Engine
