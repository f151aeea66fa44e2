#include "engine/resources/Resources.h"

#include <cstdint>
#include <map>
#include <regex>

#include "engine/core/Log.h"
#include "engine/files/RegularFile.h"

namespace Engine {
namespace {
std::filesystem::path root = TINTROVE_SOURCE_RESOURCES;
std::map<std::string, SpritePtr> sprites;
std::map<std::string, AudioClipPtr> clips;

// Resource paths come from code, but they must never leave the resource folder.
std::optional<std::filesystem::path> Find(const std::string& path, std::initializer_list<const char*> extensions) {
    std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    // Whatever is there but a folder is taken, so a link or a pipe in a resource's place is
    // refused with a line when read instead of passing for a missing resource.
    for (const char* extension : extensions) {
        std::filesystem::path candidate = root / (path + extension);
        std::error_code error;
        const auto status = std::filesystem::symlink_status(candidate, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return candidate;
    }
    return std::nullopt;
}

float Number(const std::string& text) {
    try {
        return std::stof(text);
    } catch (...) {
        return 0;
    }
}

// The authored size of an SVG: width/height of its root element, else its viewBox.
Vector2 SvgSize(const std::string& text) {
    std::smatch tag;
    if (!std::regex_search(text, tag, std::regex("<svg[^>]*>"))) return {};
    std::string header = tag.str();
    std::smatch width, height, box;
    static const std::regex widthAttribute("\\swidth\\s*=\\s*[\"']([0-9.]+)");
    static const std::regex heightAttribute("\\sheight\\s*=\\s*[\"']([0-9.]+)");
    static const std::regex viewBox("viewBox\\s*=\\s*[\"']\\s*[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+)");
    if (std::regex_search(header, width, widthAttribute) && std::regex_search(header, height, heightAttribute))
        return {Number(width[1]), Number(height[1])};
    if (std::regex_search(header, box, viewBox)) return {Number(box[1]), Number(box[2])};
    return {};
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}
uint32_t LittleEndian32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | (uint32_t(uint8_t(bytes[at + 1])) << 8) |
           (uint32_t(uint8_t(bytes[at + 2])) << 16) | (uint32_t(uint8_t(bytes[at + 3])) << 24);
}

Vector2 PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {};
    return {float(BigEndian32(bytes, 16)), float(BigEndian32(bytes, 20))};
}

float WavLength(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return 0;
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        uint32_t size = LittleEndian32(bytes, at + 4);
        if (id == "fmt " && at + 20 <= bytes.size()) byteRate = LittleEndian32(bytes, at + 16);
        if (id == "data") return byteRate ? float(size) / float(byteRate) : 0;
        at += 8 + size + (size & 1);
    }
    return 0;
}
} // namespace

void Resources::SetRoot(const std::filesystem::path& newRoot) {
    root = newRoot;
    ClearCache();
}
const std::filesystem::path& Resources::Root() { return root; }

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::string problem;
    auto bytes = ReadRegularFile(file, MAX_FILE_BYTES, problem);
    if (!bytes) Diagnostics::Error("resource " + file.string() + " " + problem);
    return bytes;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Find(path, {".json", ".txt", ".xml", ""});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

SpritePtr Resources::LoadSprite(const std::string& path) {
    if (auto cached = sprites.find(path); cached != sprites.end()) return cached->second;
    auto file = Find(path, {".svg", ".png"});
    if (!file) {
        // Remembered as missing, so the line is written once; a missing picture is a fault of the build.
        Diagnostics::Error("no sprite at resource path '" + path + "'");
        sprites[path] = nullptr;
        return nullptr;
    }
    auto bytes = ReadFile(*file);
    if (!bytes) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->Path = path;
    sprite->FilePath = file->string();
    sprite->IsVector = file->extension() == ".svg";
    sprite->NativeSize = sprite->IsVector ? SvgSize(*bytes) : PngSize(*bytes);
    if (sprite->NativeSize.x <= 0 || sprite->NativeSize.y <= 0) {
        Diagnostics::Error("sprite '" + path + "' has no readable size; using 100 x 100");
        sprite->NativeSize = {100, 100};
    }
    sprites[path] = sprite;
    return sprite;
}

AudioClipPtr Resources::LoadAudioClip(const std::string& path) {
    if (auto cached = clips.find(path); cached != clips.end()) return cached->second;
    auto file = Find(path, {".wav", ".ogg"});
    if (!file) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->Path = path;
    clip->FilePath = file->string();
    if (file->extension() == ".wav")
        if (auto bytes = ReadFile(*file)) clip->Length = WavLength(*bytes);
    clips[path] = clip;
    return clip;
}

void Resources::ClearCache() {
    sprites.clear();
    clips.clear();
}

} // namespace Engine
