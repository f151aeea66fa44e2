#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Sloshkit {

enum class AdsType : int32_t { None = 0,
                               Google = 1,
                               Facebook = 2,
                               IronSource = 3,
                               Unity = 4 };

// No member for 0: a record without a format holds 0, which has no name.
enum class AdsFormat : int32_t { Banner = 1,
                                 Interstitial = 2,
                                 RewardVideo = 3 };

// Member names as the documents write them.
constexpr auto JsonEnumNames(AdsType) {
    return std::array<std::pair<std::string_view, AdsType>, 5>{{{"None", AdsType::None},
                                                                {"Google", AdsType::Google},
                                                                {"Facebook", AdsType::Facebook},
                                                                {"IronSource", AdsType::IronSource},
                                                                {"Unity", AdsType::Unity}}};
}
constexpr auto JsonEnumNames(AdsFormat) {
    return std::array<std::pair<std::string_view, AdsFormat>, 3>{
        {{"Banner", AdsFormat::Banner}, {"Interstitial", AdsFormat::Interstitial}, {"RewardVideo", AdsFormat::RewardVideo}}};
}

// The member's name, or the decimal value of one without a name.
inline std::string FormatName(AdsFormat format) {
    for (const auto& [name, value] : JsonEnumNames(format))
        if (value == format) return std::string(name);
    return std::to_string(static_cast<int32_t>(format));
}

} // namespace Sloshkit
