#pragma once
#include <functional>

// The game's data folder in the browser: IndexedDB behind a mounted folder, read in before the
// game starts and written back whenever the key-value store changed.
namespace BrowserStore {

constexpr const char* DATA_DIR = "/data";

// Mounts the folder and calls onLoaded once its saved files are in place (or could not be read,
// which is logged: the game then starts as a new player and still saves).
void Load(std::function<void()> onLoaded);
// Starts copying the folder to IndexedDB; a change during a copy gets one more copy after it.
void Sync();

} // namespace BrowserStore
