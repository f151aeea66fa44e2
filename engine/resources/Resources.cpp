#include "engine/resources/Resources.h"

#include <cstdint>
#include <map>
#include <string_view>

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

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The number a value starts with: its run of digits and points (`used` long), read as far as it is
// a decimal number; 0 when it has none. By hand: the web build's library cannot read floats.
float LeadingNumber(std::string_view value, size_t& used) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    used = 0;
    while (used < value.size() && (digit(value[used]) || value[used] == '.')) ++used;
    double number = 0;
    size_t at = 0;
    for (; at < used && digit(value[at]); ++at) number = number * 10 + (value[at] - '0');
    if (at < used && value[at] == '.')
        for (double scale = 0.1; ++at < used && digit(value[at]); scale /= 10) number += (value[at] - '0') * scale;
    return static_cast<float>(number);
}

// The quoted value of attribute `name` in a start tag, or nothing; with `spaced`, only an
// attribute whose name follows white space counts (so "stroke-width" is not "width").
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name, bool spaced) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (spaced && (at == 0 || !IsSpace(tag[at - 1]))) continue;
        size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i == tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i == tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const size_t close = tag.find(tag[i], i + 1);
        return tag.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
    }
    return std::nullopt;
}

// The authored size of an SVG: width and height of its root element, else its viewBox's.
Vector2 SvgSize(std::string_view text) {
    const size_t open = text.find("<svg");
    if (open == std::string_view::npos) return {};
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) return {};
    const std::string_view tag = text.substr(open, close - open + 1);
    size_t used = 0;
    const auto width = Attribute(tag, "width", true);
    const auto height = Attribute(tag, "height", true);
    if (width && height) {
        const float w = LeadingNumber(*width, used);
        const bool hasWidth = used > 0;
        const float h = LeadingNumber(*height, used);
        if (hasWidth && used > 0) return {w, h};
    }
    // Four numbers apart by spaces or commas; the last two are the size.
    const auto box = Attribute(tag, "viewBox", false);
    if (!box) return {};
    std::string_view rest = *box;
    float numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        while (!rest.empty() && (IsSpace(rest.front()) || (i > 0 && rest.front() == ','))) rest.remove_prefix(1);
        const bool negative = i < 2 && !rest.empty() && rest.front() == '-';
        if (negative) rest.remove_prefix(1);
        numbers[i] = LeadingNumber(rest, used);
        if (used == 0) return {};
        rest.remove_prefix(used);
    }
    return {numbers[2], numbers[3]};
}

// The cast to uint8_t prevents sign extension where char is signed; otherwise a byte of 0xFF would
// fill the upper bits.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}
uint32_t LittleEndian32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | (uint32_t(uint8_t(bytes[at + 1])) << 8) |
           (uint32_t(uint8_t(bytes[at + 2])) << 16) | (uint32_t(uint8_t(bytes[at + 3])) << 24);
}

Vector2 PngSize(const std::string& bytes) {
    // Width and height are big-endian at bytes 16 and 20, after the 8-byte signature and the IHDR
    // chunk's length and type, hence the minimum of 24 bytes.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {};
    return {float(BigEndian32(bytes, 16)), float(BigEndian32(bytes, 20))};
}

float WavLength(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return 0;
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        uint32_t size = LittleEndian32(bytes, at + 4);
        // The byte rate lies 8 bytes into the chunk's body, which itself starts after an 8-byte
        // header.
        if (id == "fmt " && at + 20 <= bytes.size()) byteRate = LittleEndian32(bytes, at + 16);
        // 88200 bytes of data at 44100 bytes per second give 2 seconds. Without an earlier byte
        // rate the length is 0.
        if (id == "data") return byteRate ? float(size) / float(byteRate) : 0;
        // RIFF pads odd chunks to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return 0;
}
} // namespace

void Resources::SetRoot(const std::filesystem::path& newRoot) {
    root = newRoot;
    // Cached entries were found under the old root.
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
    // The empty extension comes last and accepts a path that already includes its own.
    auto file = Find(path, {".json", ".txt", ".xml", ""});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

SpritePtr Resources::LoadSprite(const std::string& path) {
    // A cached null is a remembered miss, so the lookup tests for the entry and not for its value.
    if (auto cached = sprites.find(path); cached != sprites.end()) return cached->second;
    auto file = Find(path, {".svg", ".png"});
    if (!file) {
        // Remembered as missing, so the line is written once; a missing picture is a fault of the build.
        Diagnostics::Error("no sprite at resource path '" + path + "'");
        sprites[path] = nullptr;
        return nullptr;
    }
    auto bytes = ReadFile(*file);
    // A failed read is not cached, so the next request tries again.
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
    // Unlike a missing sprite, a missing clip is neither logged nor remembered.
    if (!file) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->Path = path;
    clip->FilePath = file->string();
    // Other formats keep a Length of 0.
    if (file->extension() == ".wav")
        if (auto bytes = ReadFile(*file)) clip->Length = WavLength(*bytes);
    clips[path] = clip;
    return clip;
}

void Resources::ClearCache() {
    // Sprites and clips still held elsewhere stay alive; a later load creates a separate object.
    sprites.clear();
    clips.clear();
}

} // namespace Engine
