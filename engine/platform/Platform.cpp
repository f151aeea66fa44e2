/*
 * Holds the one platform of the process, which must be installed before Current is called.
 */
#include "engine/platform/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {
namespace {
std::unique_ptr<Platform>& installed() {
    // Built on first use, so it does not depend on the initialisation order of other files.
    static std::unique_ptr<Platform> platform;
    return platform;
}
} // namespace

Platform& Platform::Current() {
    if (!installed()) {
        std::fprintf(stderr, "tintrove: no platform installed before first use\n");
        std::abort();
    }
    return *installed();
}

void Platform::Install(std::unique_ptr<Platform> platform) { installed() = std::move(platform); }
bool Platform::IsInstalled() { return installed() != nullptr; }

} // namespace Engine
