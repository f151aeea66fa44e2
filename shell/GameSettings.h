#pragma once
#include <string>

// Settings of this build that are not game rules: where the store page lives.
struct GameSettings {
    std::string StoreHost = "play.google.com";
    std::string ApplicationId = "com.sloshkit.tintrove";

    // The packaged "GameSettings" resource, with these defaults for what it does not set.
    static const GameSettings& Current();
};
