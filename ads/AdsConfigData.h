#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsEnums.h"
#include "ads/Tracking.h"
#include "puzzle/progress/DataGame.h"
#include "services/json/JsonMapper.h"

namespace Sloshkit {

// The ads set-up document: which networks take part, in which order, with which units. Absent
// texts and lists are null, which is not the same as empty.

// One ad unit, found by its placement name.
struct AdsConfigItem {
    std::optional<std::string> name;
    std::optional<std::string> id;
    std::optional<std::string> network;
    AdsFormat adsFormat{};
    std::shared_ptr<Tracking> tracking;

    // A name and a network, and for "google" and "facebook" an id too.
    bool IsValid() const;

    static const JsonFields<AdsConfigItem>& JsonMapping();
};

using AdsConfigItems = std::optional<std::vector<std::shared_ptr<AdsConfigItem>>>;

// One ad network's entry.
struct AdsNetworkConfig {
    std::optional<std::string> network;
    int32_t active = 0;   // 1: takes part
    int32_t priority = 0; // tried highest first
    int32_t maxReward = 0;
    std::optional<std::string> appId;
    AdsConfigItems banner;
    AdsConfigItems interstitial;
    AdsConfigItems reward;

    static const JsonFields<AdsNetworkConfig>& JsonMapping();
};

// A whole number the document may leave out. One outside [Low, High] makes the document fail to
// map, as a value of the wrong type does, so the set-up in force stays.
template <int32_t Low, int32_t High> struct BoundedWhole {
    std::optional<int32_t> Value;
};
template <int32_t Low, int32_t High> void JsonRead(const nlohmann::json& value, BoundedWhole<Low, High>& field, const JsonPath& path) {
    if (value.is_null()) {
        field.Value.reset();
        return;
    }
    int32_t number = 0;
    JsonRead(value, number, path);
    if (number < Low || number > High) path.Fail(value, "a whole number from " + std::to_string(Low) + " to " + std::to_string(High));
    field.Value = number;
}

// What a network's rewarded budget stops: every format (a spent budget turns the network off), or
// rewarded videos alone. Written "all" or "rewarded".
enum class RewardBudgetFormats { All,
                                 Rewarded };
void JsonRead(const nlohmann::json& value, std::optional<RewardBudgetFormats>& field, const JsonPath& path);

// The player-first pacing keys of the document, as the facade applies them; absent keys keep the
// rules without them.
struct AdsPacing {
    int32_t InterstitialMinLevel = 0;  // no interstitial while the level shown is below it
    int32_t RewardedGraceSeconds = 0;  // none for this long after a rewarded video closed
    std::optional<int32_t> PerSession; // interstitials shown at most, in a session
    std::optional<int32_t> PerHour;    // and in the last hour
    RewardBudgetFormats BudgetFormats = RewardBudgetFormats::All;
};

struct AdsConfigData {
    // The document's own shape nests 6 deep (data, a network, its units, a unit's tracking); the
    // rest leaves room for keys it does not read.
    static constexpr int MAX_DEPTH = 10;
    static constexpr int32_t MAX_COUNT = 10000;
    static constexpr int32_t MAX_GRACE_SECONDS = 3600;

    int32_t minLevel = 0;
    int32_t stepShowFullAds = 0; // only every n-th interstitial request is tried; below 2: every one
    std::optional<std::vector<std::shared_ptr<AdsNetworkConfig>>> data;
    BoundedWhole<0, DataGame::MAX_LEVEL + 1> interstitialMinLevel; // a level shown
    BoundedWhole<0, MAX_GRACE_SECONDS> rewardedGraceSeconds;
    BoundedWhole<0, MAX_COUNT> interstitialsPerSession;
    BoundedWhole<0, MAX_COUNT> interstitialsPerHour;
    std::optional<RewardBudgetFormats> rewardBudgetFormats;

    // Why the text is not an ads set-up that may be applied: not a JSON object of this shape (the
    // right types, whole numbers in 32 bits, at most MAX_DEPTH deep), or empty or null. An empty
    // or absent "data" is one: the operator's off switch. None when it may be applied.
    static std::optional<std::string> CheckDocument(const std::string& text);
    AdsPacing Pacing() const;
    static const JsonFields<AdsConfigData>& JsonMapping();
};

} // namespace Sloshkit
