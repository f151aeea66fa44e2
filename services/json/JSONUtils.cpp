#include "services/json/JSONUtils.h"

#include <optional>

#include "services/json/JsonMapper.h"

namespace Sloshkit {
namespace {
template <typename E> std::vector<E> ToArray(const nlohmann::json& node) {
    JsonPath root;
    if (!node.is_array()) root.Fail(node, "an array");
    std::optional<std::vector<E>> elements;
    JsonRead(node, elements, root);
    return std::move(*elements);
}
} // namespace

std::vector<int32_t> JSONUtils::ToIntArray(const nlohmann::json& node) { return ToArray<int32_t>(node); }

std::vector<std::string> JSONUtils::ToStrArray(const nlohmann::json& node) {
    std::vector<std::string> texts;
    for (auto& text : ToArray<std::optional<std::string>>(node)) {
        if (!text) JsonPath{}.Fail(nullptr, "an array of strings");
        texts.push_back(std::move(*text));
    }
    return texts;
}

} // namespace Sloshkit
