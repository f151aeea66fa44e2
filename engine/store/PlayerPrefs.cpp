#include "engine/store/PlayerPrefs.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/store/PrefsDatabase.h"
#include "engine/store/PrivateFiles.h"

namespace Engine {
namespace {
constexpr const char* IN_MEMORY_NOTE = "settings and progress are kept in memory only for this run";

std::unique_ptr<PrefsDatabase> database;
std::function<void()> onWritten;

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

constexpr const char* NOT_SAVED_NOTE = "settings and progress of this run will not be saved";
constexpr const char* UNUSABLE_NOTICE = "Storage cannot be used \u2014 progress is not being saved";

// Shown to the player while writes do not reach the disk; empty while they do.
std::string openNotice;
// The newest value of each key whose write failed (nullopt: a delete), retried at the next write.
std::map<std::string, std::optional<PrefValue>> unsaved;
bool unsavedForLackOfSpace = false;

bool DiskFull(const std::filesystem::path& dir) {
    struct statvfs space {};
    return ::statvfs(dir.c_str(), &space) == 0 && space.f_bavail == 0;
}

std::unique_ptr<PrefsDatabase> InMemoryWith(const std::vector<PrefRow>& rows) {
    auto memory = PrefsDatabase::OpenMemory().Database;
    if (memory)
        for (const auto& [key, value] : rows) memory->Set(key, value);
    return memory;
}

std::string Loaded(const std::vector<PrefRow>& rows, const std::string& problem) {
    if (rows.empty()) return "nothing could be read from it" + (problem.empty() ? "" : " (" + problem + ")");
    return "loaded its " + std::to_string(rows.size()) + " values read-only";
}

// Writing is impossible: the run goes on in memory, from what the file still holds.
std::unique_ptr<PrefsDatabase> ReadOnlyCopy(const std::filesystem::path& file, const PrefsDatabase::OpenResult& failed) {
    const bool full = failed.Problem == PrefsDatabase::Fault::Full || DiskFull(file.parent_path());
    const bool linked = failed.Problem == PrefsDatabase::Fault::Linked; // nothing is read through it either
    std::string why;
    if (full) {
        why = "cannot be written because the disk is full";
        openNotice = "Storage full \u2014 progress is not being saved";
    } else if (failed.Problem == PrefsDatabase::Fault::Locked) {
        why = "is locked by another process";
        openNotice = "Storage in use by another copy of the game \u2014 progress is not being saved";
    } else if (failed.Problem == PrefsDatabase::Fault::ReadOnly) {
        why = "is read-only";
        openNotice = "Storage is read-only \u2014 progress is not being saved";
    } else {
        why = linked ? "is not opened" : "cannot be used";
        openNotice = UNUSABLE_NOTICE;
    }
    std::string problem;
    const std::vector<PrefRow> rows =
        !linked && std::filesystem::exists(file) ? PrefsDatabase::ReadAll(file, problem) : std::vector<PrefRow>{};
    Diagnostics::Error("prefs store " + Quoted(file) + " " + why + " (" + failed.Reason + "); " +
                       (linked ? "nothing is read from it" : Loaded(rows, problem)) + "; " + NOT_SAVED_NOTE);
    return InMemoryWith(rows);
}

// The damaged file is moved aside, but not before every value it still holds is read out of it.
std::unique_ptr<PrefsDatabase> Salvage(const std::filesystem::path& file, const std::string& reason) {
    std::string problem;
    const std::vector<PrefRow> rows = PrefsDatabase::ReadAll(file, problem);
    const std::string recovered =
        rows.empty() ? "" : ", keeping the " + std::to_string(rows.size()) + " values that could still be read" + (problem.empty() ? "" : " (the rest: " + problem + ")");
    const std::string corrupt = "prefs store " + Quoted(file) + " is corrupt (" + reason + ")";
    std::error_code error;
    const std::filesystem::path aside = MoveAside(file, error);
    if (error) {
        Diagnostics::Error(corrupt + " and cannot be moved aside (" + error.message() + ")" + recovered + "; " + IN_MEMORY_NOTE);
        openNotice = UNUSABLE_NOTICE;
        return InMemoryWith(rows);
    }
    auto fresh = PrefsDatabase::OpenFile(file);
    if (!fresh.Database) {
        Diagnostics::Error(corrupt + "; moved it to " + Quoted(aside) + " but cannot create a new one (" + fresh.Reason +
                           ")" + recovered + "; " + IN_MEMORY_NOTE);
        openNotice = UNUSABLE_NOTICE;
        return InMemoryWith(rows);
    }
    for (const auto& [key, value] : rows) fresh.Database->Set(key, value);
    Diagnostics::Error(corrupt + "; moved it to " + Quoted(aside) + " and started a new one" + recovered);
    return std::move(fresh.Database);
}

std::unique_ptr<PrefsDatabase> OpenOnDisk(const std::filesystem::path& dataDir, std::chrono::milliseconds lockWait) {
    std::error_code error;
    CreatePrivateDirectory(dataDir, error);
    if (error) {
        Diagnostics::Error("cannot create data directory " + Quoted(dataDir) + " (" + error.message() + "); " +
                           IN_MEMORY_NOTE);
        openNotice = UNUSABLE_NOTICE;
        return nullptr;
    }
    const std::filesystem::path file = dataDir / PlayerPrefs::FILE_NAME;
    const int waitMs = static_cast<int>(lockWait.count());
    // The first look is short, and never longer than the whole wait.
    auto opened = PrefsDatabase::OpenFile(file, std::min(PrefsDatabase::BUSY_TIMEOUT_MS, waitMs));
    if (opened.Problem == PrefsDatabase::Fault::Locked && !opened.Database) {
        Diagnostics::Info("prefs store " + Quoted(file) + " is locked by another process; waiting up to " +
                          std::to_string(waitMs) + " ms");
        opened = PrefsDatabase::OpenFile(file, waitMs);
    }
    if (opened.Database) return std::move(opened.Database);
    if (opened.Problem == PrefsDatabase::Fault::Corrupt) return Salvage(file, opened.Reason);
    return ReadOnlyCopy(file, opened);
}

template <typename T>
const T* Stored(const std::optional<PrefValue>& value) {
    // The pointer leads into the caller's optional and is valid only as long as that lives.
    return value ? std::get_if<T>(&*value) : nullptr;
}
template <typename T>
const T* Stored(std::optional<PrefValue>&&) = delete; // would point into a temporary

std::optional<PrefValue> Get(const std::string& key) {
    if (auto pending = unsaved.find(key); pending != unsaved.end()) return pending->second;
    PrefsDatabase* store = Current();
    return store ? store->Get(key) : std::nullopt;
}

// Writes the newest value of `key`, and every earlier one that failed, oldest key first.
void Write(const std::string& key, const std::optional<PrefValue>& value) {
    PrefsDatabase* store = Current();
    if (!store) return;
    unsaved[key] = value;
    for (auto pending = unsaved.begin(); pending != unsaved.end();) {
        const bool written = pending->second ? store->Set(pending->first, *pending->second) : store->Delete(pending->first);
        if (!written) {
            unsavedForLackOfSpace = store->LastFailureWasFull();
            return;
        }
        pending = unsaved.erase(pending);
    }
    if (onWritten) onWritten();
}
} // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir, std::chrono::milliseconds lockWait) {
    Close();
    database = OpenOnDisk(dataDir, lockWait);
}

std::string PlayerPrefs::NotSavedNotice() {
    if (!unsaved.empty())
        return unsavedForLackOfSpace ? "Storage full \u2014 progress is not being saved"
                                     : "Storage error \u2014 progress is not being saved";
    return openNotice;
}

void PlayerPrefs::OpenInMemory() {
    Close();
    // Makes the store now instead of at the first access.
    Current();
}

void PlayerPrefs::Close() {
    database.reset();
    unsaved.clear();
    openNotice.clear();
}

// True for a value of any type, so GetInt can still return its fallback for a key that exists.
bool PlayerPrefs::HasKey(const std::string& key) { return Get(key).has_value(); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    const auto value = Get(key);
    if (const std::string* text = Stored<std::string>(value)) return *text;
    // A number (written by hand or by another tool) reads as its text, as SQLite would cast it.
    if (const std::int64_t* number = Stored<std::int64_t>(value)) return std::to_string(*number);
    if (const double* real = Stored<double>(value)) {
        // The fewest digits that read back as the same value (the web build's library has no
        // floating-point to_chars).
        char text[32];
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, *real);
            if (std::strtod(text, nullptr) == *real) break;
        }
        return text;
    }
    return fallback;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Write(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    const auto value = Get(key);
    const std::int64_t* number = Stored<std::int64_t>(value);
    // Wider integers can only come from a foreign writer; they are not ours to truncate.
    const bool fits = number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(*number) : fallback;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Write(key, static_cast<std::int64_t>(value)); }

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    const auto value = Get(key);
    const double* real = Stored<double>(value);
    return real ? static_cast<float>(*real) : fallback;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) { Write(key, static_cast<double>(value)); }

void PlayerPrefs::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

void PlayerPrefs::DeleteAll() {
    unsaved.clear();
    if (PrefsDatabase* store = Current()) store->DeleteAll();
    if (onWritten) onWritten();
}

void PlayerPrefs::SetOnWritten(std::function<void()> callback) { onWritten = std::move(callback); }

} // namespace Engine
