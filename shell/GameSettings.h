#pragma once
#include <string>

// Settings of this build that are not game rules: where the store page and the remote
// configuration live, and how the player's consent is asked.
struct GameSettings {
    std::string StoreHost = "play.google.com";
    std::string ApplicationId = "com.sloshkit.tintrove";
    std::string RemoteConfigSource; // https:// or file:// address of the document; empty: none
    bool AskConsent = true;         // false: ads personalised and no usage data, unasked
    bool ChildDirected = false;     // non-personalised ads and no usage data, unasked

    // The packaged "GameSettings" resource, with these defaults for what it does not set.
    static const GameSettings& Current();
};
