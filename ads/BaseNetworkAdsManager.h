#pragma once
#include <cstdint>
#include <string>

#include "ads/AdsEnums.h"
#include "engine/scene/Component.h"

namespace Sloshkit {

// One ad network as the ads manager walks them: it shows or hides a unit of a placement and keeps
// a budget of rewarded videos it may still show.
class BaseNetworkAdsManager : public Engine::Component {
public:
    int32_t CountRewaredVideo = 0;

    virtual bool ShowAds(const std::string& name, AdsFormat adsFormat) = 0;
    virtual void HideAds(const std::string& name, AdsFormat adsFormat) = 0;
};

} // namespace Sloshkit
