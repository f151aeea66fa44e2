// libFuzzer target: any answer of the usage-event collector (its status, a Retry-After header, the
// failures before it and the jitter) through the delivery's judgement. A 2xx and only a 2xx
// delivers; every wait is a number from 0 to a day; anything else (a crash, a sanitizer report)
// is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/runtime/World.h"
#include "services/AnalyticsDelivery.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const long status = (data[0] << 8 | data[1]) % 1000;
    const int failures = data[2] % 40;
    const double jitter = data[3] / 255.0;
    const std::string retryAfter(reinterpret_cast<const char*>(data + 4), size - 4);
    Engine::World world; // the wall clock an HTTP date is read against
    const auto verdict = AnalyticsDelivery::Judge(status, retryAfter, failures, jitter);
    using Kind = AnalyticsDelivery::Verdict::Kind;
    if ((verdict.Outcome == Kind::Delivered) != (status >= 200 && status < 300)) std::abort();
    if (!std::isfinite(verdict.WaitSeconds) || verdict.WaitSeconds < 0 || verdict.WaitSeconds > 24 * 3600) std::abort();
    if (verdict.Outcome == Kind::Throttled && verdict.WaitSeconds < 1) std::abort();
    return 0;
}
