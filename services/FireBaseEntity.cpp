/*
 * Ties the JSON keys of the push schedule to the fields of its two records, and uses those tables
 * to load a document or to say why it does not map.
 */
#include "services/FireBaseEntity.h"

#include "services/json/FileUtils.h"

namespace Sloshkit {

using Item = FireBaseEntity::PushFireBaseItemData;
using Data = FireBaseEntity::PushFirebaseData;

const JsonFields<Item>& Item::JsonMapping() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid for every caller.
    static const JsonFields<Item> table{
        {"id", &Item::id},
        {"title", &Item::title},
        {"body", &Item::body},
        {"deliveryHour", &Item::deliveryHour},
        {"badgeNumber", &Item::badgeNumber},
        {"reschedule", &Item::reschedule},
        {"channelId", &Item::channelId},
        {"smallIcon", &Item::smallIcon},
        {"largeIcon", &Item::largeIcon},
    };
    return table;
}

const JsonFields<Data>& Data::JsonMapping() {
    static const JsonFields<Data> table{{"Version", &Data::Version}, {"pushData", &Data::pushData}};
    return table;
}

std::shared_ptr<Data> Data::ParseData(const std::string& jsonData) { return FileUtils::LoadZipJsonData<Data>(jsonData); }

std::optional<std::string> Data::CheckDocument(const std::string& jsonData) { return MappingProblem<Data>(JsonMapper(MAX_DEPTH), jsonData); }

} // namespace Sloshkit
