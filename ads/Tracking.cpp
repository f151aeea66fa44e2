/*
 * Ties the keys of the tracking document to the fields of its records and finds a unit's record by
 * name.
 */
#include "ads/Tracking.h"

namespace Sloshkit {

const JsonFields<Tracking>& Tracking::JsonMapping() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const JsonFields<Tracking> table{
        {"name", &Tracking::name},
        {"AdsFormat", &Tracking::AdsFormat},
        {"load", &Tracking::load},
        {"loaded", &Tracking::loaded},
        {"fail", &Tracking::fail},
        {"click", &Tracking::click},
        {"impression", &Tracking::impression},
        {"rewarded", &Tracking::rewarded},
    };
    return table;
}

std::shared_ptr<Tracking> TrackingNameData::Find(const std::optional<std::string>& name) const {
    // Two empty optionals compare equal, so without this test a missing name would match the first
    // nameless record.
    if (!name || !data) return nullptr;
    for (const auto& record : *data)
        if (record && record->name == name) return record;
    return nullptr;
}

const JsonFields<TrackingNameData>& TrackingNameData::JsonMapping() {
    static const JsonFields<TrackingNameData> table{{"data", &TrackingNameData::data}};
    return table;
}

} // namespace Sloshkit
