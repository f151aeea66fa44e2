#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace Net {

// A Retry-After header as delay-seconds or an HTTP date (against the wall clock); nullopt when it
// is neither.
std::optional<std::chrono::seconds> RetryDelay(const std::string& text);

} // namespace Net
