/*
 * Ties the JSON keys of the ads set-up to its fields, checks a document's text before it is
 * applied, and turns the optional pacing keys into the values the ad rules read. The mapping
 * tables serve both the check and the reading, so a key missing from its table never reaches its
 * field.
 */
#include "ads/AdsConfigData.h"

namespace Sloshkit {
namespace {
bool IsBlank(const std::optional<std::string>& text) { return !text || text->empty(); }
} // namespace

// The blank tests come first because the network is dereferenced after them. The comparison is
// exact: "google" with an empty id is invalid, while "unity" with no id is valid.
bool AdsConfigItem::IsValid() const {
    if (IsBlank(name) || IsBlank(network)) return false;
    bool needsId = *network == "google" || *network == "facebook";
    return !needsId || !IsBlank(id);
}

const JsonFields<AdsConfigItem>& AdsConfigItem::JsonMapping() {
    static const JsonFields<AdsConfigItem> table{
        {"name", &AdsConfigItem::name},
        {"id", &AdsConfigItem::id},
        {"network", &AdsConfigItem::network},
        {"adsFormat", &AdsConfigItem::adsFormat},
        {"tracking", &AdsConfigItem::tracking},
    };
    return table;
}

const JsonFields<AdsNetworkConfig>& AdsNetworkConfig::JsonMapping() {
    static const JsonFields<AdsNetworkConfig> table{
        {"network", &AdsNetworkConfig::network},
        {"active", &AdsNetworkConfig::active},
        {"priority", &AdsNetworkConfig::priority},
        {"maxReward", &AdsNetworkConfig::maxReward},
        {"appId", &AdsNetworkConfig::appId},
        {"banner", &AdsNetworkConfig::banner},
        {"interstitial", &AdsNetworkConfig::interstitial},
        {"reward", &AdsNetworkConfig::reward},
    };
    return table;
}

std::optional<std::string> AdsConfigData::CheckDocument(const std::string& text) {
    return MappingProblem<AdsConfigData>(JsonMapper(MAX_DEPTH), text);
}

// Only the exact lower-case words match. Null counts as absent, which Pacing turns into All.
void JsonRead(const nlohmann::json& value, std::optional<RewardBudgetFormats>& field, const JsonPath& path) {
    if (value.is_null()) field.reset();
    else if (value == "all") field = RewardBudgetFormats::All;
    else if (value == "rewarded") field = RewardBudgetFormats::Rewarded;
    else path.Fail(value, "\"all\" or \"rewarded\"");
}

// An absent minimum becomes 0 and so asks for nothing, but an absent cap stays empty: a cap of 0
// would allow no interstitial at all.
AdsPacing AdsConfigData::Pacing() const {
    return {interstitialMinLevel.Value.value_or(0), rewardedGraceSeconds.Value.value_or(0), interstitialsPerSession.Value,
            interstitialsPerHour.Value, rewardBudgetFormats.value_or(RewardBudgetFormats::All)};
}

const JsonFields<AdsConfigData>& AdsConfigData::JsonMapping() {
    static const JsonFields<AdsConfigData> table{
        {"minLevel", &AdsConfigData::minLevel},
        {"stepShowFullAds", &AdsConfigData::stepShowFullAds},
        {"data", &AdsConfigData::data},
        {"interstitialMinLevel", &AdsConfigData::interstitialMinLevel},
        {"rewardedGraceSeconds", &AdsConfigData::rewardedGraceSeconds},
        {"interstitialsPerSession", &AdsConfigData::interstitialsPerSession},
        {"interstitialsPerHour", &AdsConfigData::interstitialsPerHour},
        {"rewardBudgetFormats", &AdsConfigData::rewardBudgetFormats},
    };
    return table;
}

} // namespace Sloshkit
