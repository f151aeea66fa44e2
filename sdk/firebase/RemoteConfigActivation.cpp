/*
 * Walks the fetched values in key order and runs the check of each key that has one, to choose
 * between the fetched value and the one in use.
 */
#include "sdk/firebase/RemoteConfigActivation.h"

namespace Firebase {

Activation ActivateValues(const ConfigValues& inUse, const ConfigValues& fetched, const ValueChecks& checks) {
    Activation activation;
    for (const auto& [key, value] : fetched) {
        const auto check = checks.find(key);
        std::optional<std::string> problem = check == checks.end() ? std::nullopt : check->second(value);
        if (!problem) {
            activation.Active[key] = value;
            continue;
        }
        activation.Refused.push_back({key, value, std::move(*problem)});
        // With "5" in use and a fetched "x" refused, Active gets "5".
        if (auto kept = inUse.find(key); kept != inUse.end()) activation.Active[key] = kept->second;
    }
    return activation;
}

} // namespace Firebase
