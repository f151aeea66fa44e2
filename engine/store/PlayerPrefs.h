#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace Engine {

// The player's key-value store, kept in `<dataDir>/prefs.sqlite3`. Every Set is committed and
// durable when it returns. Whatever goes wrong with the file, the store keeps working: at worst in
// memory for the rest of the run, announced by one diagnostics line, after loading what the file
// still holds. A write that fails is kept in memory (reads see it) and retried with the next write.
// Used before Open, it is in memory. GetString reads a number as its text; the other Gets of a key
// that holds another type return the fallback.
class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";
    // How long Open waits, after a short first look, for a file locked by another process: long
    // enough for a quit save to finish. Only a fallback: the game holds its data directory's lock,
    // so what meets this is some other program on the file.
    static constexpr std::chrono::milliseconds LOCK_WAIT{3000};

    static void Open(const std::filesystem::path& dataDir, std::chrono::milliseconds lockWait = LOCK_WAIT);
    static void OpenInMemory();
    static void Close();
    // A short text for the player while what is set does not reach the disk; empty while it does.
    static std::string NotSavedNotice();

    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Called after every change reaches the store, for a host that must copy the file on (the
    // browser's IndexedDB).
    static void SetOnWritten(std::function<void()> onWritten);
};

} // namespace Engine
