#pragma once
#include <string>
#include <vector>

#include "sdk/firebase/Analytics.h"

// The names of the events the Firebase stand-in received, oldest first.
inline std::vector<std::string> FirebaseEventNames() {
    std::vector<std::string> names;
    for (const auto& event : Firebase::Analytics::Events()) names.push_back(event.Name);
    return names;
}

// The same without the ad units' own events (those carry a "Network" parameter).
inline std::vector<std::string> FirebaseGameEventNames() {
    std::vector<std::string> names;
    for (const auto& event : Firebase::Analytics::Events()) {
        bool adUnit = !event.Parameters.empty() && event.Parameters.front().Name == "Network";
        if (!adUnit) names.push_back(event.Name);
    }
    return names;
}
