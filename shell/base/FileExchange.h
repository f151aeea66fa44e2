#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Files the player takes from the game and hands to it, where the platform has a way to (the
// browser: a download and its file picker). Where none is installed the game offers neither; the
// desktop moves files through its command line instead.
class FileExchange {
public:
    // The chosen file's bytes, or nullopt with why they could not be read.
    using Picked = std::function<void(const std::optional<std::string>& content, const std::string& problem)>;

    virtual ~FileExchange() = default;
    // Hands `content` to the player as a file called `name`.
    virtual void Download(const std::string& name, const std::string& mimeType, const std::string& content) = 0;
    // Asks the player for a file of the types in `accept` (as an <input accept> lists them) and
    // calls `picked` on the main thread once it is read; never when no file is picked. A file of
    // more than maxBytes is refused unread.
    virtual void Upload(const std::string& accept, std::size_t maxBytes, Picked picked) = 0;

    // The current world's, or null where the platform has none.
    static FileExchange* Current();
    static void Install(std::unique_ptr<FileExchange> exchange);
};
