#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// A stored value keeps the type it was written with.
using PrefValue = std::variant<std::int64_t, double, std::string>;

// One SQLite connection holding the `prefs` table (key TEXT PRIMARY KEY, value). Every write
// is its own transaction, so it is committed (and, with synchronous=FULL, on disk) when it returns.
class PrefsDatabase {
public:
    enum class Fault {
        Corrupt,  // the file is not a usable prefs database; moving it aside may help
        Unusable, // locked, read-only, missing directory, I/O error: retrying will not help
    };
    struct OpenResult {
        std::unique_ptr<PrefsDatabase> Database; // null on failure
        Fault Problem = Fault::Unusable;
        std::string Reason;
    };

    static OpenResult OpenFile(const std::filesystem::path& file);
    static OpenResult OpenMemory();
    ~PrefsDatabase();

    // Failures below write one diagnostics line and report as "absent" / false.
    std::optional<PrefValue> Get(const std::string& key);
    bool Set(const std::string& key, const PrefValue& value);
    bool Delete(const std::string& key);
    bool DeleteAll();

private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    static OpenResult Open(const std::string& name);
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
};

} // namespace Engine
