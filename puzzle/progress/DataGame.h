#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Pacing of interstitial advertisements, saved with the progress. Not to be confused with the
// build constants in Sloshkit::GameConfig.
struct GameConfig {
    float TimeCanWatchAds = 30; // seconds between two interstitials

    bool operator==(const GameConfig&) const = default;
};

// Everything the game remembers about one player. Stored as one XML document (ToXml / FromXml);
// the document lists the fields in this order.
struct DataGame {
    static constexpr int STATUS_LENGTH = 20;
    // The highest CurrentLevel the game starts (stored or asked for): board set-up time grows
    // with the level, and the next level must stay representable.
    static constexpr std::int32_t MAX_LEVEL = 1'000'000;
    // The level after `level`; the last one is played again.
    static constexpr std::int32_t NextLevel(std::int32_t level) { return level < MAX_LEVEL ? level + 1 : MAX_LEVEL; }

    bool IsMusic = true;
    bool IsSound = true;
    bool IsVibrate = true;
    std::int32_t CurrentLevel = 0; // zero-based; the player sees CurrentLevel + 1
    std::int32_t NumUndo = 5;
    std::vector<bool> TubeStatus = NewStatus();  // owned tube skins, by skin index
    std::vector<bool> ThemeStatus = NewStatus(); // owned background themes, by theme index
    std::int32_t DefaultTube = 0;
    std::int32_t DefaultTheme = 0;
    std::int32_t Coin = 0;
    ::GameConfig GameConfig;

    // Skins and themes on offer; only status entries below this take part in the game.
    static constexpr std::int32_t MaxTheme() { return 6; }
    std::int32_t NumUnlockTube() const;
    std::int32_t NumUnlockTheme() const;

    // STATUS_LENGTH entries, only entry 0 owned.
    static std::vector<bool> NewStatus();

    // The stored form, byte for byte what a reflective XML serializer writes for this record.
    std::string ToXml() const;
    // Null when the text is not a DataGame document (then `fault` says why). Inside a readable
    // document, a value that does not parse or is out of range keeps its new-record value and is
    // described, one line each, in `repairs`.
    static std::optional<DataGame> FromXml(std::string_view text, std::string& fault, std::vector<std::string>& repairs);

    bool operator==(const DataGame&) const = default;
};
