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
    // Where a control shows on the screen, in its pixels (the origin top-left, y down).
    struct ScreenRect {
        float Left = 0, Top = 0, Width = 0, Height = 0;
    };

    virtual ~FileExchange() = default;
    // Hands `content` to the player as a file called `name`.
    virtual void Download(const std::string& name, const std::string& mimeType, const std::string& content) = 0;
    // The game's control that asks for a file shows at `where`: the platform lays a control of its
    // own over it, so that the player's tap there opens the picker itself (some browsers open one
    // only inside the tap's own handler, never from the game's next frame). Called each frame the
    // game's control shows, as it moves. The picker offers the types in `accept` (as an
    // <input accept> lists them); `picked` runs on the main thread once a file is read, never when
    // none is picked; a file of more than maxBytes is refused unread.
    virtual void OfferUpload(const ScreenRect& where, const std::string& accept, std::size_t maxBytes, Picked picked) = 0;
    // The game's control no longer shows (scrolled away, covered or closed): taps there are the
    // game's again. A picker already open still delivers its file.
    virtual void WithdrawUpload() = 0;

    // The current world's, or null where the platform has none.
    static FileExchange* Current();
    static void Install(std::unique_ptr<FileExchange> exchange);
};
