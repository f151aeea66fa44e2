#pragma once
#include <string>
#include <vector>

// Keeps saved-progress texts the game could not read whole, so a fresh start or a repaired record
// never destroys what was stored (KeptCopies under PREFIX: the newest LIMIT stay).
class UnreadableCopies {
public:
    static constexpr const char* PREFIX = "tintrove.unreadable";
    static constexpr const char* INDEX = "tintrove.unreadable-index"; // the kept keys, oldest first (PREFIX + "-index")
    static constexpr std::size_t LIMIT = 5;

    // Stores `text` under a new key and returns it; when the newest copy already holds the same
    // text (a repaired record read again before the next save), returns that key instead.
    static std::string Keep(const std::string& text);
    // The kept keys, newest first.
    static std::vector<std::string> Keys();
};
