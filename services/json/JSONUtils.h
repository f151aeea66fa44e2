#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Sloshkit {

// Plain arrays from a parsed JSON array. A node that is not an array, or an element of the wrong
// type, raises JsonMappingError instead of yielding zeros or empty texts.
class JSONUtils {
public:
    static std::vector<int32_t> ToIntArray(const nlohmann::json& node);
    static std::vector<std::string> ToStrArray(const nlohmann::json& node);
};

} // namespace Sloshkit
