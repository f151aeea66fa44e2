#pragma once
#include <string>

// Settings of this build that are not game rules: where the store page and the remote
// configuration live.
struct GameSettings {
    std::string StoreHost = "play.google.com";
    std::string ApplicationId = "com.sloshkit.tintrove";
    std::string RemoteConfigSource; // https:// or file:// address of the document; empty: none

    // The packaged "GameSettings" resource, with these defaults for what it does not set.
    static const GameSettings& Current();
};
