#include "puzzle/progress/UnreadableCopies.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sstream>

#include "engine/store/PlayerPrefs.h"

using Engine::PlayerPrefs;

namespace {
// Oldest first, as stored.
std::vector<std::string> StoredKeys() {
    std::vector<std::string> keys;
    std::istringstream lines(PlayerPrefs::GetString(UnreadableCopies::INDEX));
    for (std::string key; std::getline(lines, key);)
        if (!key.empty() && PlayerPrefs::HasKey(key)) keys.push_back(key);
    const std::string legacy = UnreadableCopies::PREFIX;
    if (PlayerPrefs::HasKey(legacy) && std::find(keys.begin(), keys.end(), legacy) == keys.end()) keys.insert(keys.begin(), legacy);
    return keys;
}

// "<PREFIX>.20261224T031502.123Z", with a counter when that key is taken (two copies in a millisecond).
std::string NewKey() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
    const std::string base = std::string(UnreadableCopies::PREFIX) + "." + stamp + fraction;
    std::string key = base;
    for (int n = 2; PlayerPrefs::HasKey(key); ++n) key = base + "-" + std::to_string(n);
    return key;
}
} // namespace

std::string UnreadableCopies::Keep(const std::string& text) {
    std::vector<std::string> keys = StoredKeys();
    if (!keys.empty() && PlayerPrefs::GetString(keys.back()) == text) return keys.back();
    const std::string key = NewKey();
    PlayerPrefs::SetString(key, text);
    keys.push_back(key);
    // The copy is stored before any old one goes, so a failure in between loses nothing new.
    while (keys.size() > LIMIT) {
        PlayerPrefs::DeleteKey(keys.front());
        keys.erase(keys.begin());
    }
    std::string index;
    for (const std::string& kept : keys) index += kept + "\n";
    PlayerPrefs::SetString(INDEX, index);
    return key;
}

std::vector<std::string> UnreadableCopies::Keys() {
    std::vector<std::string> keys = StoredKeys();
    std::reverse(keys.begin(), keys.end());
    return keys;
}
