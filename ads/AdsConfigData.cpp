#include "ads/AdsConfigData.h"

namespace Sloshkit {
namespace {
bool IsBlank(const std::optional<std::string>& text) { return !text || text->empty(); }
} // namespace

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

const JsonFields<AdsConfigData>& AdsConfigData::JsonMapping() {
    static const JsonFields<AdsConfigData> table{
        {"minLevel", &AdsConfigData::minLevel},
        {"stepShowFullAds", &AdsConfigData::stepShowFullAds},
        {"data", &AdsConfigData::data},
    };
    return table;
}

} // namespace Sloshkit
