/*
 * Asks the system for its interface list and stops at the first match; a failed query counts as no
 * network.
 */
#include "platform/sdl/NetworkProbe.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Engine {

bool HasLocalNetwork() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    // An entry may have a null address, so that is tested too.
    for (ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next)
        found = entry->ifa_addr && (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(interfaces);
    return found;
}

} // namespace Engine
