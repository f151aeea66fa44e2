#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// A stored value keeps the type it was written with.
using PrefValue = std::variant<std::int64_t, double, std::string>;
using PrefRow = std::pair<std::string, PrefValue>;

// One SQLite connection holding the `prefs` table (key TEXT PRIMARY KEY, value). Every write
// is its own transaction, so it is committed (and, with synchronous=FULL, on disk) when it returns.
class PrefsDatabase {
public:
    enum class Fault {
        Corrupt,  // the file is not a usable prefs database; moving it aside may help
        Locked,   // another connection holds the write lock; waiting may help
        ReadOnly, // the file or its directory cannot be written
        Full,     // the disk is full (SQLite may call it a disk I/O error)
        Unusable, // missing directory, other I/O error: retrying will not help
        Linked,   // the file, its WAL or its shared-memory file is a symbolic link: not opened
    };
    struct OpenResult {
        std::unique_ptr<PrefsDatabase> Database; // null on failure
        Fault Problem = Fault::Unusable;
        std::string Reason;
    };

    static constexpr int BUSY_TIMEOUT_MS = 250;

    // `busyTimeoutMs`: how long to wait for another connection's write lock. A file whose mode
    // denies its owner writing is ReadOnly, for root too.
    static OpenResult OpenFile(const std::filesystem::path& file, int busyTimeoutMs = BUSY_TIMEOUT_MS);
    static OpenResult OpenMemory();
    // Every row that can still be read from the file, without writing to it: for a store that
    // cannot be opened for writing, or a damaged one. `problem` says why reading stopped early.
    static std::vector<PrefRow> ReadAll(const std::filesystem::path& file, std::string& problem);
    ~PrefsDatabase();

    // Failures below write one diagnostics line and report as "absent" / false. A write that
    // finds the disk full checkpoints and truncates the WAL and tries once more.
    std::optional<PrefValue> Get(const std::string& key);
    bool Set(const std::string& key, const PrefValue& value);
    bool Delete(const std::string& key);
    bool DeleteAll();
    // Whether the last failed write found the disk full.
    bool LastFailureWasFull() const { return _lastFull; }

private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    static OpenResult Open(const std::string& name, int busyTimeoutMs, int extraFlags);
    explicit PrefsDatabase(sqlite3* db);
    bool Prepare();
    bool Run(sqlite3_stmt* statement, const std::string& action, const std::string& key);
    void Report(const std::string& action, const std::string& key) const;

    // Declared first so the statements are finalized before the connection closes.
    std::unique_ptr<sqlite3, ConnectionCloser> _db;
    Statement _select;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
    bool _lastFull = false;
};

} // namespace Engine
