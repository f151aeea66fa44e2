#pragma once
#include <sstream>
#include <string>

namespace Sloshkit {

// Debug output that exists only in debug builds, and the network test the services share.
class MPHelper {
public:
    static void DebugLog(const std::string& text);
    template <typename T> static void DebugLog(const T& text) { DebugLog(TextOf(text)); }
    template <typename T> static void DebugLogError(const T& text) { WriteError(TextOf(text)); }

    // True when the device can reach the network over a carrier or a local-area network.
    static bool checkInternetAvail();

private:
    template <typename T> static std::string TextOf(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    static void WriteError(const std::string& text);
};

} // namespace Sloshkit
