/*
 * Checks the form of a test device id before an ad request keeps it, and logs one that does not
 * fit.
 */
#include "sdk/google/MobileAds.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace GoogleMobileAds {

AdRequest& AdRequest::AddTestDevice(const std::string& deviceId) {
    // Lower-case a to f fails too, so "ab" written 16 times is left out although it has 32 hex
    // digits.
    const bool wellFormed = deviceId.size() == 32 && std::all_of(deviceId.begin(), deviceId.end(), [](unsigned char c) {
                                return std::isdigit(c) || (c >= 'A' && c <= 'F');
                            });
    if (wellFormed) _testDevices.push_back(deviceId);
    else Engine::Diagnostics::Error("AdMob: test device id \"" + deviceId + "\" is not 32 upper-case hex digits; left out");
    return *this;
}

} // namespace GoogleMobileAds
