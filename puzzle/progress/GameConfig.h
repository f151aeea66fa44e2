#pragma once

namespace Sloshkit {

// Build constants. IsDebug follows the build's TINTROVE_DEBUG switch (off unless asked for).
struct GameConfig {
#if defined(TINTROVE_DEBUG) && TINTROVE_DEBUG
    static constexpr bool IsDebug = true;
#else
    static constexpr bool IsDebug = false;
#endif
    // Minutes between two remote-configuration fetches.
    static constexpr float FetchTimeDebug = 1;
    static constexpr float FetchTimeRelease = 30;

    static constexpr float FetchTimeFor(bool isDebug) { return isDebug ? FetchTimeDebug : FetchTimeRelease; }
    static constexpr float GetTimeFetchFireBase() { return FetchTimeFor(IsDebug); }
};

} // namespace Sloshkit
