#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Saved-progress texts kept under keys of their own, "<prefix>.<UTC time>", listed oldest first
// under "<prefix>-index"; the newest `limit` stay, the oldest goes first. Each prefix rotates on
// its own. A copy left under the prefix itself by an older build counts as the oldest one.
class KeptCopies {
public:
    KeptCopies(std::string prefix, std::size_t limit);

    // Stores `text` under a new key and returns it; when the newest copy already holds the same
    // text, returns that key instead.
    std::string Keep(const std::string& text) const;
    // The kept keys, newest first.
    std::vector<std::string> Keys() const;

private:
    std::vector<std::string> StoredKeys() const;
    std::string NewKey() const;

    std::string _prefix;
    std::string _index;
    std::size_t _limit;
};
