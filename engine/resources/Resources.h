#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/resources/AudioClip.h"
#include "engine/resources/Sprite.h"

namespace Engine {

// Resources by path without extension, under one root folder. A missing resource is a null
// result, never an error that stops the game.
class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    static std::optional<std::string> LoadText(const std::string& path); // .json, .txt
    static SpritePtr LoadSprite(const std::string& path);                // .svg, .png
    static AudioClipPtr LoadAudioClip(const std::string& path);          // .wav, .ogg
    // The bytes of a file found here (a sprite's or a clip's FilePath); null, with a line, when
    // it is no regular file or larger than MAX_FILE_BYTES.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    static constexpr size_t MAX_FILE_BYTES = size_t{16} << 20;
    static void ClearCache();
};

} // namespace Engine
