#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// The player's key-value store, kept in `<dataDir>/prefs.sqlite3`. Every Set is committed and
// durable when it returns. Whatever goes wrong with the file, the store keeps working: at worst in
// memory for the rest of the run, announced by one diagnostics line. Used before Open, it is in memory.
// A Get of a key that holds another type returns the fallback.
class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    static void Open(const std::filesystem::path& dataDir);
    static void OpenInMemory();
    static void Close();

    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

} // namespace Engine
