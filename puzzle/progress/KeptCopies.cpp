/*
 * Keeps a limited number of timestamped copies of a text in the preferences store. An index entry
 * lists their keys one per line, oldest first, and that order decides which copy goes when the
 * limit is passed. The index is read afresh on each call and checked against the store, so an
 * entry whose copy has vanished drops out.
 */
#include "puzzle/progress/KeptCopies.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sstream>

#include "engine/store/PlayerPrefs.h"

using Engine::PlayerPrefs;

// The index name is built from the member, as the parameter has been moved from, so _prefix must
// be declared before _index.
KeptCopies::KeptCopies(std::string prefix, std::size_t limit) : _prefix(std::move(prefix)), _index(_prefix + "-index"), _limit(limit) {}

// Oldest first, as stored.
std::vector<std::string> KeptCopies::StoredKeys() const {
    std::vector<std::string> keys;
    std::istringstream lines(PlayerPrefs::GetString(_index));
    for (std::string key; std::getline(lines, key);)
        if (!key.empty() && PlayerPrefs::HasKey(key)) keys.push_back(key);
    // A text stored under the bare prefix counts as the oldest copy, so it is the first to go.
    if (PlayerPrefs::HasKey(_prefix) && std::find(keys.begin(), keys.end(), _prefix) == keys.end()) keys.insert(keys.begin(), _prefix);
    return keys;
}

// "<prefix>.20261224T031502.123Z", with a counter when that key is taken (two copies in a millisecond).
std::string KeptCopies::NewKey() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
    const std::string base = _prefix + "." + stamp + fraction;
    std::string key = base;
    // Taken keys lead to base, then base-2, then base-3.
    for (int n = 2; PlayerPrefs::HasKey(key); ++n) key = base + "-" + std::to_string(n);
    return key;
}

std::string KeptCopies::Keep(const std::string& text) const {
    std::vector<std::string> keys = StoredKeys();
    // Only the newest copy is compared, so a text equal to an older one is stored again.
    if (!keys.empty() && PlayerPrefs::GetString(keys.back()) == text) return keys.back();
    const std::string key = NewKey();
    PlayerPrefs::SetString(key, text);
    keys.push_back(key);
    // The copy is stored before any old one goes, so a failure in between loses nothing new.
    while (keys.size() > _limit) {
        PlayerPrefs::DeleteKey(keys.front());
        keys.erase(keys.begin());
    }
    std::string index;
    for (const std::string& kept : keys) index += kept + "\n";
    // Written last: if this step is not reached, the old index still names deleted keys, which
    // StoredKeys skips.
    PlayerPrefs::SetString(_index, index);
    return key;
}

std::vector<std::string> KeptCopies::Keys() const {
    std::vector<std::string> keys = StoredKeys();
    std::reverse(keys.begin(), keys.end());
    return keys;
}
