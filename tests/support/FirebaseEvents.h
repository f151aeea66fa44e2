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
