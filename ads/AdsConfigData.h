#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsEnums.h"
#include "ads/Tracking.h"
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

struct AdsConfigData {
    // The document's own shape nests 6 deep (data, a network, its units, a unit's tracking); the
    // rest leaves room for keys it does not read.
    static constexpr int MAX_DEPTH = 10;

    int32_t minLevel = 0;
    int32_t stepShowFullAds = 0; // only every n-th interstitial request is tried; below 2: every one
    std::optional<std::vector<std::shared_ptr<AdsNetworkConfig>>> data;

    // Why the text is not an ads set-up that may be applied: not a JSON object of this shape (the
    // right types, whole numbers in 32 bits, at most MAX_DEPTH deep), or empty or null. An empty
    // or absent "data" is one: the operator's off switch. None when it may be applied.
    static std::optional<std::string> CheckDocument(const std::string& text);
    static const JsonFields<AdsConfigData>& JsonMapping();
};

} // namespace Sloshkit
