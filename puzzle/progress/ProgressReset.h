#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Starting over as a new player without losing the old record: each reset keeps the record it
// replaces under "tintrove.reset.<UTC time>" (the newest LIMIT; a rotation of their own, apart
// from the unreadable copies), and a restore brings one back.
namespace ProgressReset {
inline constexpr const char* PREFIX = "tintrove.reset";
inline constexpr std::size_t LIMIT = 3;

// Runs after every reset, for what a new player must not inherit (the services register theirs).
void AddListener(std::function<void()> listener);

// Saves the live record under a reset key (returned), then makes it and the stored one a new
// player's, and runs the listeners.
std::string Reset();
// The kept records, newest first.
std::vector<std::string> Keys();
// Makes the record under `key` (none: the newest) the stored progress, after the saved record's
// reader accepts it; what was stored is kept as a reset copy first. The key restored, or nullopt
// with one line on `why`, nothing changed.
std::optional<std::string> Restore(const std::optional<std::string>& key, std::string& why);
} // namespace ProgressReset
