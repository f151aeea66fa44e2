#pragma once
#include "shell/base/FileExchange.h"

// The browser's ways to move a file: a download of a Blob through a link, and the file picker of an
// invisible <input type=file> laid over the game's control, whose file is read into the game's memory.
class BrowserFiles : public FileExchange {
public:
    void Download(const std::string& name, const std::string& mimeType, const std::string& content) override;
    void OfferUpload(const ScreenRect& where, const std::string& accept, std::size_t maxBytes, Picked picked) override;
    void WithdrawUpload() override;
};
