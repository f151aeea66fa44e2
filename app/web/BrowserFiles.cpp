#include "app/web/BrowserFiles.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "engine/runtime/MainThread.h"

namespace {
FileExchange::Picked waiting; // the last picker opened; a file picked for it goes to it
std::string arriving;

void Deliver(const std::optional<std::string>& content, const std::string& problem) {
    if (!waiting) return;
    // Handed over at the frame's point for such callbacks, not inside the browser's event.
    Engine::MainThread::Post([picked = std::exchange(waiting, nullptr), content, problem] { picked(content, problem); });
}

// clang-format off
// The link is clicked at once; its Blob URL is let go once the browser has surely taken the file.
EM_JS(void, OfferFile, (const char* name, const char* type, const char* bytes, int length), {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + length)], {type: UTF8ToString(type)}));
    link.download = UTF8ToString(name);
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});

// One hidden input for the page's life; its value is cleared after each pick, so picking the same
// file again is a change too.
EM_JS(void, OpenPicker, (const char* accept, double maxBytes), {
    let input = document.getElementById("tintrove-file-picker");
    if (!input) {
        input = document.createElement("input");
        input.type = "file";
        input.id = "tintrove-file-picker";
        input.hidden = true;
        document.body.appendChild(input);
        input.addEventListener("change", () => {
            const file = input.files[0];
            if (!file) return;
            const refuse = (why) => Module._tintrove_file_refused(stringToNewUTF8(why));
            if (file.size > input.tintroveMaxBytes) {
                input.value = "";
                refuse("the file is larger than " + input.tintroveMaxBytes + " bytes");
                return;
            }
            file.arrayBuffer().then((buffer) => {
                input.value = "";
                const bytes = new Uint8Array(buffer);
                const at = Module._tintrove_file_buffer(bytes.length);
                HEAPU8.set(bytes, at);
                Module._tintrove_file_read();
            }, (error) => {
                input.value = "";
                refuse("the file could not be read (" + error + ")");
            });
        });
    }
    input.accept = UTF8ToString(accept);
    input.tintroveMaxBytes = maxBytes;
    input.click();
});
// clang-format on
} // namespace

extern "C" {
// Room for a picked file's bytes, which the page copies in before it calls tintrove_file_read.
EMSCRIPTEN_KEEPALIVE char* tintrove_file_buffer(int size) {
    arriving.assign(size_t(size), '\0');
    return arriving.data();
}

EMSCRIPTEN_KEEPALIVE void tintrove_file_read() { Deliver(std::exchange(arriving, {}), ""); }

EMSCRIPTEN_KEEPALIVE void tintrove_file_refused(char* why) {
    const std::string problem = why;
    std::free(why);
    Deliver(std::nullopt, problem);
}
}

void BrowserFiles::Download(const std::string& name, const std::string& mimeType, const std::string& content) {
    OfferFile(name.c_str(), mimeType.c_str(), content.data(), int(content.size()));
}

void BrowserFiles::Upload(const std::string& accept, std::size_t maxBytes, Picked picked) {
    waiting = std::move(picked);
    OpenPicker(accept.c_str(), double(maxBytes));
}
