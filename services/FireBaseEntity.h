#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/json/JsonMapper.h"

namespace Sloshkit {

// The records of the remotely configured push schedule.
class FireBaseEntity {
public:
    struct PushFireBaseItemData {
        int32_t id = 0;
        std::optional<std::string> title;
        std::optional<std::string> body;
        float deliveryHour = 0; // hours after the schedule is set up
        // Read, not used: the schedule always posts on the console's game channel with the default icons.
        int32_t badgeNumber = 0;
        int32_t reschedule = 0;
        std::optional<std::string> channelId;
        std::optional<std::string> smallIcon;
        std::optional<std::string> largeIcon;

        static const JsonFields<PushFireBaseItemData>& JsonMapping();
    };

    struct PushFirebaseData {
        int32_t Version = 0;
        // An absent key leaves the empty list; the JSON null makes it null (the document is ignored).
        std::optional<std::vector<std::shared_ptr<PushFireBaseItemData>>> pushData =
            std::vector<std::shared_ptr<PushFireBaseItemData>>{};

        // The document's own shape nests 3 deep; the rest leaves room for keys it does not read.
        static constexpr int MAX_DEPTH = 10;

        // Null for empty text or the JSON null; text that does not map raises JsonMappingError.
        static std::shared_ptr<PushFirebaseData> ParseData(const std::string& jsonData);
        // Why the text is not a schedule that may be used: not a JSON object of this shape, more
        // than MAX_DEPTH deep, or empty or null. None when it may be.
        static std::optional<std::string> CheckDocument(const std::string& jsonData);
        static const JsonFields<PushFirebaseData>& JsonMapping();
    };
};

} // namespace Sloshkit
