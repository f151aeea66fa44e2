// libFuzzer target: any bytes through the JSON mapper into the ads and push-schedule records. The only allowed
// failure is JsonMappingError; anything else (another exception, a crash, a sanitizer report) is
// a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/AdsConfigData.h"
#include "ads/Tracking.h"
#include "services/FireBaseEntity.h"
#include "services/json/JSONUtils.h"
#include "services/json/JsonMapper.h"

namespace {
template <typename T> void MapAs(std::string_view text) {
    try {
        Sloshkit::JsonMapper().Map<T>(text);
    } catch (const Sloshkit::JsonMappingError&) {
    }
}

void Arrays(std::string_view text) {
    auto node = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (node.is_discarded()) return;
    try {
        Sloshkit::JSONUtils::ToIntArray(node);
    } catch (const Sloshkit::JsonMappingError&) {
    }
    try {
        Sloshkit::JSONUtils::ToStrArray(node);
    } catch (const Sloshkit::JsonMappingError&) {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    MapAs<Sloshkit::AdsConfigData>(text);
    MapAs<Sloshkit::TrackingNameData>(text);
    MapAs<Sloshkit::FireBaseEntity::PushFirebaseData>(text); // its floats go through the mapper's float reader
    Arrays(text);
    return 0;
}
