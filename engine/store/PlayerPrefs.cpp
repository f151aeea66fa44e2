/*
 * Keeps one store for the whole process behind static calls and decides what happens when its file
 * cannot be used. Open drops the previous store, tries the file and, if that is corrupt, moves it
 * aside and tries once more. If no database results, the pointer stays null and the next access
 * through Current makes one in memory. Getters pass the optional from Get to Stored, so a missing
 * key and a value of another type both end in the caller's fallback.
 */
#include "engine/store/PlayerPrefs.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/store/PrefsDatabase.h"

namespace Engine {
namespace {
constexpr const char* IN_MEMORY_NOTE = "settings and progress are kept in memory only for this run";

std::unique_ptr<PrefsDatabase> database;

// Null only if SQLite cannot even allocate an in-memory database; every operation then does nothing.
PrefsDatabase* Current() {
    // Created on demand, so access after a failed Open or after Close lands here too. The memory
    // store then stays until the next Close or Open.
    if (!database) database = PrefsDatabase::OpenMemory().Database;
    return database.get();
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// UTC with milliseconds, so two corrupt files in one session do not collide.
std::string Timestamp() {
    // Read once, so the seconds and the milliseconds describe the same instant.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    // Appends to what strftime wrote; the padding turns 7 ms into "-007".
    std::snprintf(text + length, sizeof text - length, "-%03d", static_cast<int>(millis));
    return text;
}

// Keeps the damaged file (and its WAL, which must not be replayed into the fresh one) for inspection.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
    // The suffix goes on the full path, so the file stays in its directory and the rename does not
    // cross file systems.
    const std::filesystem::path aside = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::rename(file, aside, error);
    if (error) return aside;
    for (const char* sidecar : {"-wal", "-shm"}) {
        // A separate code, because a missing sidecar must not look to the caller like a failed
        // move.
        std::error_code absentIsFine;
        std::filesystem::rename(file.string() + sidecar, aside.string() + sidecar, absentIsFine);
    }
    return aside;
}

std::unique_ptr<PrefsDatabase> OpenOnDisk(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        Diagnostics::Error("cannot create data directory " + Quoted(dataDir) + " (" + error.message() + "); " +
                           IN_MEMORY_NOTE);
        return nullptr;
    }
    const std::filesystem::path file = dataDir / PlayerPrefs::FILE_NAME;
    auto first = PrefsDatabase::OpenFile(file);
    if (first.Database) return std::move(first.Database);
    // Only corruption justifies giving up the file. A locked or read-only one may hold good data,
    // so it stays where it is.
    if (first.Problem != PrefsDatabase::Fault::Corrupt) {
        Diagnostics::Error("cannot use prefs store " + Quoted(file) + " (" + first.Reason + "); " + IN_MEMORY_NOTE);
        return nullptr;
    }
    const std::string corrupt = "prefs store " + Quoted(file) + " is corrupt (" + first.Reason + ")";
    const std::filesystem::path aside = MoveAside(file, error);
    if (error) {
        Diagnostics::Error(corrupt + " and cannot be moved aside (" + error.message() + "); " + IN_MEMORY_NOTE);
        return nullptr;
    }
    // The name is free now, so this creates an empty database. There is no third attempt.
    auto fresh = PrefsDatabase::OpenFile(file);
    if (!fresh.Database) {
        Diagnostics::Error(corrupt + "; moved it to " + Quoted(aside) + " but cannot create a new one (" +
                           fresh.Reason + "); " + IN_MEMORY_NOTE);
        return nullptr;
    }
    Diagnostics::Error(corrupt + "; moved it to " + Quoted(aside) + " and started a new one");
    // A member of a local is not moved by a plain return, and unique_ptr cannot be copied.
    return std::move(fresh.Database);
}

template <typename T>
const T* Stored(const std::optional<PrefValue>& value) {
    // The pointer leads into the caller's optional and is valid only as long as that lives.
    return value ? std::get_if<T>(&*value) : nullptr;
}
template <typename T>
const T* Stored(std::optional<PrefValue>&&) = delete; // would point into a temporary

std::optional<PrefValue> Get(const std::string& key) {
    PrefsDatabase* store = Current();
    return store ? store->Get(key) : std::nullopt;
}

void Set(const std::string& key, const PrefValue& value) {
    if (PrefsDatabase* store = Current()) store->Set(key, value);
}
} // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    Close();
    database = OpenOnDisk(dataDir);
}

void PlayerPrefs::OpenInMemory() {
    Close();
    // Makes the store now instead of at the first access.
    Current();
}

void PlayerPrefs::Close() { database.reset(); }

// True for a value of any type, so GetInt can still return its fallback for a key that exists.
bool PlayerPrefs::HasKey(const std::string& key) { return Get(key).has_value(); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    const auto value = Get(key);
    const std::string* text = Stored<std::string>(value);
    return text ? *text : fallback;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    const auto value = Get(key);
    const std::int64_t* number = Stored<std::int64_t>(value);
    // Wider integers can only come from a foreign writer; they are not ours to truncate.
    const bool fits = number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(*number) : fallback;
}

// Widened to the integer type PrefValue holds, the one GetInt looks for.
void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, static_cast<std::int64_t>(value)); }

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    const auto value = Get(key);
    const double* real = Stored<double>(value);
    return real ? static_cast<float>(*real) : fallback;
}

// Every float fits a double exactly, so GetFloat narrows it back without loss.
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, static_cast<double>(value)); }

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (PrefsDatabase* store = Current()) store->Delete(key);
}

void PlayerPrefs::DeleteAll() {
    if (PrefsDatabase* store = Current()) store->DeleteAll();
}

} // namespace Engine
