#pragma once
#include <string>

// A file of the data folder kept in the page's localStorage too, written there at once: the
// folder's IndexedDB copy is written in the background and is lost with a page that goes first,
// and a file that must not lag behind (the usage-event queue and its delivery marks) cannot wait.
namespace KeptFile {

// Puts the kept copy of `path` in its place, over what IndexedDB held; before the game reads it.
void Restore(const std::string& path);
// Copies `path` (or its removal) to localStorage now. A copy that does not fit is dropped with one
// line, so a stale one never comes back: IndexedDB's copy then serves.
void Keep(const std::string& path);

} // namespace KeptFile
