/*
 * Keeps the platform in the current World's storage, so Install must run in each world before
 * Current() is first used there.
 */
#include "engine/platform/Platform.h"

#include <cstdio>
#include <cstdlib>

#include "engine/runtime/World.h"

namespace Engine {
namespace {
struct Installed {
    static constexpr Teardown TEARDOWN = Teardown::Platform;
    // reset() nulls the pointer before it deletes the platform.
    ~Installed() { Current.reset(); } // none is installed while it goes
    std::unique_ptr<Platform> Current;
};
Platform* installed() { return World::Exists() ? World::Current().Get<Installed>().Current.get() : nullptr; }
} // namespace

Platform& Platform::Current() {
    Platform* platform = installed();
    if (!platform) {
        std::fprintf(stderr, "tintrove: no platform installed before first use\n");
        std::abort();
    }
    return *platform;
}

// Installing again destroys the previous platform, so references from Current() must not be kept
// across it.
void Platform::Install(std::unique_ptr<Platform> platform) { World::Current().Get<Installed>().Current = std::move(platform); }
bool Platform::IsInstalled() { return installed() != nullptr; }

} // namespace Engine
