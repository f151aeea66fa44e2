#include "app/web/TabLock.h"

#include <emscripten.h>

#include <utility>

namespace {
std::function<void()> held;
} // namespace

// clang-format off
EM_JS(void, RequestTabLock, (), {
    const name = "tintrove-game";
    const notice = document.getElementById("open-elsewhere");
    // The lock is kept by a promise that never settles: the browser lets go when the page goes.
    const start = () => { notice.hidden = true; Module._tintrove_tab_lock_held(); return new Promise(() => {}); };
    if (!navigator.locks) { // not a secure context: no way to see other tabs
        console.warn("tintrove: no Web Locks on this page, so another tab of the game is not noticed");
        start();
        return;
    }
    navigator.locks.request(name, {ifAvailable: true}, (lock) => {
        if (lock) return start();
        notice.hidden = false;
        navigator.locks.request(name, start);
    });
});
// clang-format on

extern "C" {
EMSCRIPTEN_KEEPALIVE void tintrove_tab_lock_held() {
    if (auto callback = std::move(held)) callback();
}
}

namespace TabLock {

void Hold(std::function<void()> onHeld) {
    held = std::move(onHeld);
    RequestTabLock();
}

} // namespace TabLock
