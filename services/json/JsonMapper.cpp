#include "services/json/JsonMapper.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/PrintableText.h"

namespace Sloshkit {

std::string JsonPath::Text() const {
    if (!Parent) return "the document";
    std::string parent = Parent->Parent ? Parent->Text() : "";
    if (IsIndex) return parent + "[" + std::to_string(Index) + "]";
    return parent.empty() ? std::string(Key) : parent + "." + std::string(Key);
}

void JsonPath::Fail(const nlohmann::json& value, std::string_view expected) const {
    // The value itself stays out of the message: it may be huge or deeply nested.
    throw JsonMappingError(Text() + ": expected " + std::string(expected) + ", found " + value.type_name() +
                           (value.is_number_float() ? " with a fraction or exponent" : ""));
}

void JsonPath::RequireDepth() const {
    if (Depth > MAX_DEPTH) throw JsonMappingError(Text() + ": nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
}

void JsonRead(const nlohmann::json& value, int32_t& field, const JsonPath& path) {
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > uint64_t(high)) path.Fail(value, "a whole number within 32 bits");
    } else if (value.is_number_integer()) {
        int64_t number = value.get<int64_t>();
        if (number < low || number > high) path.Fail(value, "a whole number within 32 bits");
    } else {
        path.Fail(value, "a whole number");
    }
    field = static_cast<int32_t>(value.get<int64_t>());
}

void JsonRead(const nlohmann::json& value, float& field, const JsonPath& path) {
    if (!value.is_number()) path.Fail(value, "a number");
    double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) path.Fail(value, "a number within the 32-bit float range");
    field = static_cast<float>(number);
}

void JsonRead(const nlohmann::json& value, bool& field, const JsonPath& path) {
    if (!value.is_boolean()) path.Fail(value, "true or false");
    field = value.get<bool>();
}

void JsonRead(const nlohmann::json& value, std::optional<std::string>& field, const JsonPath& path) {
    if (value.is_null()) field.reset();
    else if (value.is_string()) field = value.get<std::string>();
    else path.Fail(value, "a string");
}

nlohmann::json JsonMapper::Parse(std::string_view text) const {
    struct TooDeep {};
    const int maxDepth = _maxDepth;
    // An array or object that starts at depth d (the outermost at 0) is nested d + 1 deep.
    auto bound = [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) throw TooDeep{};
        return true;
    };
    try {
        if (maxDepth <= 0) return nlohmann::json::parse(text.begin(), text.end());
        return nlohmann::json::parse(text.begin(), text.end(), bound);
    } catch (const TooDeep&) {
        throw JsonMappingError("the document nests deeper than " + std::to_string(maxDepth) + " levels");
    } catch (const nlohmann::json::exception& error) {
        // The parser quotes what it read, which may be any bytes.
        throw JsonMappingError("not valid JSON: " + Engine::PrintableText(error.what()));
    }
}

} // namespace Sloshkit
