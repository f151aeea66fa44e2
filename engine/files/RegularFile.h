#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

// Every file the game is handed by name (an option, a script command, a resource) is opened here:
// never through a symlink in its last part, never waiting on a pipe or a device, and read up to a
// bound, so a wrong path ends in a reason instead of a hang or an endless read. A problem is a
// phrase that follows the path: "/dev/zero" + " is a device, not a regular file".

// A descriptor, closed with the object.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor = -1) : _descriptor(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : _descriptor(other._descriptor) { other._descriptor = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    int Get() const { return _descriptor; }
    explicit operator bool() const { return _descriptor >= 0; }

private:
    int _descriptor;
};

enum class FileKinds {
    Regular,
    RegularOrPipe, // for a reader that waits on a pipe with a time limit of its own
};

// Opens `path` to read without blocking; anything but the kinds asked for is refused with `problem`.
FileDescriptor OpenToRead(const std::filesystem::path& path, FileKinds kinds, std::string& problem);

// The whole regular file at `path` if it holds at most `maxBytes`; otherwise nullopt and `problem`.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& problem);

// The rest of an open descriptor (standard input, say) if it holds at most `maxBytes`.
std::optional<std::string> ReadToEnd(int descriptor, size_t maxBytes, std::string& problem);

// Writes `path` whole or not at all: `write` fills a new file in the same folder (and returns why
// it could not, or empty), which then takes the place of `path` in one rename, so a reader sees the old
// file or the new one and never part of one. A `path` that is there and is not a regular file (a
// pipe, a symlink, a directory) is refused and never opened. On failure nothing is left behind.
bool ReplaceFile(const std::filesystem::path& path, const std::function<std::string(std::FILE*)>& write, std::string& problem);

} // namespace Engine
