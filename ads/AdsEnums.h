#pragma once
#include <cstdint>

namespace Sloshkit {

enum class AdsType : int32_t { None = 0, Google = 1, Facebook = 2, IronSource = 3, Unity = 4 };

// No member for 0: a record without a format holds 0, which has no name.
enum class AdsFormat : int32_t { Banner = 1, Interstitial = 2, RewardVideo = 3 };

} // namespace Sloshkit
