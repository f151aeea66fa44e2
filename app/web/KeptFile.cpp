/*
 * Mirrors single files of the mounted folder in localStorage, synchronously, each under a key made
 * from its path. Storage errors are caught in the scripts and come back as -1, which is at most
 * logged.
 */
#include "app/web/KeptFile.h"

#include <emscripten.h>

#include <cstdio>

namespace {
// clang-format off
// 1: done, 0: nothing kept, -1: localStorage refused (disabled, or full).
EM_JS(int, RestoreFromLocalStorage, (const char* path), {
    const name = UTF8ToString(path);
    try {
        const text = localStorage.getItem("tintrove:" + name);
        if (text === null) return 0;
        FS.writeFile(name, text);
        return 1;
    } catch (error) {
        return -1;
    }
});

EM_JS(int, KeepInLocalStorage, (const char* path), {
    const name = UTF8ToString(path);
    const key = "tintrove:" + name;
    try {
        // A deleted file loses its key too, or Restore would bring it back.
        if (FS.analyzePath(name).exists) localStorage.setItem(key, FS.readFile(name, {encoding: "utf8"}));
        else localStorage.removeItem(key);
        return 1;
    } catch (error) {
        // A failed setItem leaves the older value in place, so it is removed; that can throw as
        // well when storage is disabled.
        try { localStorage.removeItem(key); } catch (ignored) {}
        return -1;
    }
});
// clang-format on
} // namespace

namespace KeptFile {

void Restore(const std::string& path) {
    if (RestoreFromLocalStorage(path.c_str()) < 0)
        std::fprintf(stderr, "tintrove: %s could not be read from localStorage; the copy in IndexedDB serves\n", path.c_str());
}

void Keep(const std::string& path) {
    // Shared by all paths: the first failure is logged, later ones are silent.
    static bool told = false;
    if (KeepInLocalStorage(path.c_str()) < 0 && !told) {
        told = true;
        std::fprintf(stderr, "tintrove: %s does not fit in localStorage; only the copy in IndexedDB is kept\n", path.c_str());
    }
}

} // namespace KeptFile
