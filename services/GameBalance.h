#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "services/json/JsonMapper.h"

namespace Sloshkit {

// The economy an operator tunes through the remote value "Balance": one JSON object whose absent
// fields keep the values below. A value outside its field's bound refuses the whole document at
// the remote plane's check, so the last good document stays in use.
struct GameBalance {
    static inline const std::string REMOTE_KEY = "Balance";

    int32_t coinReward = 200;    // coins the shop's rewarded ad pays
    float coinAdRest = 180;      // seconds the coin ad rests after paying
    int32_t tubePrice = 500;     // a random tube skin
    int32_t themePrice = 1000;   // a random theme
    int32_t undoRefill = 5;      // undos a rewarded ad gives back
    int32_t coinsPerWin = 0;     // coins each won level pays
    bool coinAdRestKept = false; // the rest's end is kept on the wall clock across restarts

    static const JsonFields<GameBalance>& JsonMapping();
    // Why `text` may not be used: not an object of these fields, or a field out of its bound.
    static std::optional<std::string> CheckDocument(const std::string& text);
    // Gives the remote key its check; made before the first fetched value can be activated.
    static void InstallCheck();
    // The values in use: the active document, or the defaults when there is none.
    static GameBalance Current();
};

} // namespace Sloshkit
