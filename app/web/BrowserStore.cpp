/*
 * Fills the mounted folder from IndexedDB and later writes it back, one copy at a time. Each
 * transfer is asynchronous and reports to an exported function, which runs the waiting callback or
 * starts a further copy if changes came in meanwhile.
 */
#include "app/web/BrowserStore.h"

#include <emscripten.h>

#include <cstdio>
#include <utility>

namespace {
std::function<void()> loaded;
bool syncing = false;
bool again = false;
} // namespace

// clang-format off
EM_JS(void, MountAndLoad, (const char* dir), {
    const path = UTF8ToString(dir);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, (error) => Module._tintrove_store_loaded(error ? 0 : 1));
});

EM_JS(void, WriteBack, (), {
    Module.tintroveStored = false;
    FS.syncfs(false, (error) => Module._tintrove_store_synced(error ? 0 : 1));
});

// Whether IndexedDB holds every change so far, for the page (and its test) to see.
EM_JS(void, MarkStored, (int stored), { Module.tintroveStored = stored != 0; });
// clang-format on

extern "C" {
EMSCRIPTEN_KEEPALIVE void tintrove_store_loaded(int ok) {
    if (!ok) std::fprintf(stderr, "tintrove: saved progress could not be read from the browser's storage\n");
    if (auto callback = std::move(loaded)) callback();
}

EMSCRIPTEN_KEEPALIVE void tintrove_store_synced(int ok) {
    if (!ok) std::fprintf(stderr, "tintrove: progress could not be written to the browser's storage\n");
    // Cleared before Sync is called, which would otherwise only set again and start nothing.
    syncing = false;
    // Three Sync calls during one copy lead to a single further copy; the stored mark waits for
    // the last one.
    if (std::exchange(again, false)) BrowserStore::Sync();
    else MarkStored(ok);
}
}

namespace BrowserStore {

void Load(std::function<void()> onLoaded) {
    loaded = std::move(onLoaded);
    MountAndLoad(DATA_DIR);
}

void Sync() {
    if (syncing) {
        again = true;
        return;
    }
    syncing = true;
    WriteBack();
}

} // namespace BrowserStore
