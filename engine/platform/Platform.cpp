#include "engine/platform/Platform.h"

#include <cstdio>
#include <cstdlib>

#include "engine/runtime/World.h"

namespace Engine {

Platform& Platform::Current() {
    Platform* platform = World::Exists() ? World::Current().InstalledPlatform() : nullptr;
    if (!platform) {
        std::fprintf(stderr, "tintrove: no platform installed before first use\n");
        std::abort();
    }
    return *platform;
}

void Platform::Install(std::unique_ptr<Platform> platform) { World::Current().InstallPlatform(std::move(platform)); }
bool Platform::IsInstalled() { return World::Exists() && World::Current().InstalledPlatform() != nullptr; }

} // namespace Engine
