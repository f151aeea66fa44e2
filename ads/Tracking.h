#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsEnums.h"
#include "services/json/JsonMapper.h"

namespace Sloshkit {

// The analytics event names of one ad unit, keyed by the unit's placement name.
struct Tracking {
    std::optional<std::string> name;
    Sloshkit::AdsFormat AdsFormat{}; // informative; nothing reads it
    std::optional<std::string> load;
    std::optional<std::string> loaded;
    std::optional<std::string> fail;
    std::optional<std::string> click;
    std::optional<std::string> impression;
    std::optional<std::string> rewarded;

    static const JsonFields<Tracking>& JsonMapping();
};

// The tracking document.
struct TrackingNameData {
    std::optional<std::vector<std::shared_ptr<Tracking>>> data;

    // The first record with this name; null when there is none (or no name).
    std::shared_ptr<Tracking> Find(const std::optional<std::string>& name) const;

    static const JsonFields<TrackingNameData>& JsonMapping();
};

} // namespace Sloshkit
