#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/resources/Resources.h"
#include "services/json/JsonMapper.h"

namespace Sloshkit {

// Loading of the game's JSON documents into records. Null text, empty text, a missing resource and
// the JSON null all give null; text that does not map raises JsonMappingError to the caller.
class FileUtils {
public:
    // The form the game uses. Despite its name the input is plain JSON text.
    template <JsonRecord T> static std::shared_ptr<T> LoadZipJsonData(const std::optional<std::string>& data) {
        return MapText<T>(JsonMapper(), data);
    }
    template <JsonRecord T> static std::shared_ptr<T> LoadJsonFile(const JsonMapper& mapper, const std::string& path) {
        return MapText<T>(mapper, Engine::Resources::LoadText(path));
    }
    // `textAsset` is the text of a loaded resource; null when the resource was missing.
    template <JsonRecord T>
    static std::shared_ptr<T> LoadJsonFileWithtextAsset(const JsonMapper& mapper, const std::optional<std::string>& textAsset) {
        return MapText<T>(mapper, textAsset);
    }
    static bool FileExists(const std::string& path);

private:
    template <JsonRecord T> static std::shared_ptr<T> MapText(const JsonMapper& mapper, const std::optional<std::string>& text) {
        if (!text || text->empty()) return nullptr;
        return mapper.Map<T>(*text);
    }
};

} // namespace Sloshkit
