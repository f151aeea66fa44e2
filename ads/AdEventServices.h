#pragma once
#include <cstddef>
#include <string>

namespace Sloshkit {

// An ad unit's event, logged straight to both event services with {"Network", "Format"}, once the
// player shares usage data (until then it is dropped). Until the Facebook SDK is initialised its
// events wait in a bounded queue behind one pending start.
class AdEventServices {
public:
    static constexpr size_t MAX_WAITING = 64; // beyond this the oldest waiting event is dropped

    static void Log(const std::string& eventName, const std::string& network, const std::string& format);
    static size_t Waiting();
};

} // namespace Sloshkit
