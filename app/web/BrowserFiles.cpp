#include "app/web/BrowserFiles.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "engine/runtime/MainThread.h"

namespace {
FileExchange::Picked waiting; // the last offered; a file picked goes to it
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

// One file input for the page's life, invisible over the game's import control: the tap lands on
// the input itself, so the browser opens its picker inside the player's own gesture. Its value is
// cleared after each pick, so picking the same file again is a change too. What lands on it is
// handed on to the canvas as well, so the list still scrolls from there and the row still looks
// pressed; the game's row itself does nothing with the tap.
EM_JS(void, PlacePicker, (float left, float top, float width, float height, const char* accept, double maxBytes), {
    const canvas = Module.canvas;
    let input = document.getElementById("tintrove-file-picker");
    if (!input) {
        input = document.createElement("input");
        input.type = "file";
        input.id = "tintrove-file-picker";
        input.style.cssText = "position:fixed;margin:0;padding:0;border:0;opacity:0;cursor:pointer;display:none";
        document.body.appendChild(input);
        // Touch lists cannot be made anew, so the copy carries the event's own.
        const forwardTouch = (event) => {
            const copy = new Event(event.type, {bubbles: true, cancelable: true});
            for (const key of ["touches", "changedTouches", "targetTouches", "ctrlKey", "shiftKey", "altKey", "metaKey"])
                Object.defineProperty(copy, key, {value: event[key]});
            canvas.dispatchEvent(copy);
        };
        for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"]) input.addEventListener(type, forwardTouch);
        // A mouse's release reaches the game through the document; a touch's mouse events are not a mouse's.
        const forwardMouse = (type) => (event) => {
            if (event.pointerType === "mouse") canvas.dispatchEvent(new MouseEvent(type, event));
        };
        input.addEventListener("pointerdown", forwardMouse("mousedown"));
        input.addEventListener("pointermove", forwardMouse("mousemove"));
        input.addEventListener("wheel", (event) => canvas.dispatchEvent(new WheelEvent("wheel", event)));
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
    input.tintroveMaxBytes = maxBytes;
    const types = UTF8ToString(accept);
    if (input.accept !== types) input.accept = types;
    // The game's screen pixels are the canvas's own; the page may draw the canvas at another size.
    const page = canvas.getBoundingClientRect();
    const scaleX = page.width / canvas.width, scaleY = page.height / canvas.height;
    const style = input.style;
    const place = (key, value) => { if (style[key] !== value) style[key] = value; };
    place("left", (page.left + left * scaleX) + "px");
    place("top", (page.top + top * scaleY) + "px");
    place("width", (width * scaleX) + "px");
    place("height", (height * scaleY) + "px");
    place("display", "block");
});

EM_JS(void, HidePicker, (), {
    const input = document.getElementById("tintrove-file-picker");
    if (input && input.style.display !== "none") input.style.display = "none";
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

void BrowserFiles::OfferUpload(const ScreenRect& where, const std::string& accept, std::size_t maxBytes, Picked picked) {
    waiting = std::move(picked);
    PlacePicker(where.Left, where.Top, where.Width, where.Height, accept.c_str(), double(maxBytes));
}

void BrowserFiles::WithdrawUpload() { HidePicker(); }
