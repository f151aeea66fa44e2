/*
 * Wraps one SQLite connection and four statements that are prepared once and reused. Open
 * configures the connection, creates the table, checks the file and prepares the statements, and
 * sorts each failure into corrupt or unusable so the caller knows whether replacing the file can
 * help. Afterwards each operation binds its parameters, steps its statement and rewinds it, which
 * must happen before the bound strings go away.
 */
#include "engine/store/PrefsDatabase.h"

#include <algorithm>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace Engine {
namespace {
// Long enough to ride out another connection's single commit, short enough not to stall start-up.
constexpr int BUSY_TIMEOUT_MS = 250;

// WAL with synchronous=FULL: a commit survives a killed process and a power cut. The immediate
// transaction takes the write lock, so a locked or read-only file is found here and not at the first save.
constexpr const char* SETUP_SQL =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);"
    "COMMIT;";

PrefsDatabase::Fault Classify(sqlite3* db) {
    // The low byte of an extended code is the primary one: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff gives 11, SQLITE_CORRUPT.
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? PrefsDatabase::Fault::Corrupt
                                                                 : PrefsDatabase::Fault::Unusable;
}

// Our statements failing to compile means the file holds some other table named prefs.
PrefsDatabase::Fault ClassifyPrepare(sqlite3* db) {
    // CREATE TABLE IF NOT EXISTS accepts an existing table whatever its columns, so a mismatch
    // such as a missing column first shows up when preparing.
    return (sqlite3_extended_errcode(db) & 0xff) == SQLITE_ERROR ? PrefsDatabase::Fault::Corrupt : Classify(db);
}

// Catches damage that opening and the setup did not touch. Returns SQLITE_ROW when it could run.
int QuickCheck(sqlite3* db, std::string& verdict) {
    sqlite3_stmt* check = nullptr;
    int result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    // One step is enough: the first row is either "ok" or the first problem found.
    if (result == SQLITE_OK) result = sqlite3_step(check);
    if (result == SQLITE_ROW) {
        // Copied, because finalizing the statement frees SQLite's text.
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        std::replace(verdict.begin(), verdict.end(), '\n', ' '); // it goes into a single log line
    }
    sqlite3_finalize(check);
    return result;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the string must outlive the
    // step. The explicit length keeps embedded zero bytes.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void Rewind(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    // A reset alone keeps the bindings, which would go on pointing at the caller's strings.
    sqlite3_clear_bindings(statement);
}

std::optional<PrefValue> ColumnValue(sqlite3_stmt* statement) {
    switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_INTEGER:
        return PrefValue(static_cast<std::int64_t>(sqlite3_column_int64(statement, 0)));
    case SQLITE_FLOAT:
        return PrefValue(sqlite3_column_double(statement, 0));
    case SQLITE_NULL:
        // Counts as an absent key. SQLite also stores a NaN double as NULL, so a NaN that was
        // written reads back as absent.
        return std::nullopt;
    default: { // TEXT or BLOB, taken byte for byte
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        const int size = sqlite3_column_bytes(statement, 0);
        // SQLite returns a null pointer for an empty blob, so the size is tested before the bytes
        // are used.
        return PrefValue(size > 0 ? std::string(bytes, static_cast<std::size_t>(size)) : std::string());
    }
    }
}
} // namespace

void PrefsDatabase::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PrefsDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefsDatabase::PrefsDatabase(sqlite3* db) : _db(db) {}
PrefsDatabase::~PrefsDatabase() = default;

PrefsDatabase::OpenResult PrefsDatabase::OpenFile(const std::filesystem::path& file) { return Open(file.string()); }
PrefsDatabase::OpenResult PrefsDatabase::OpenMemory() { return Open(":memory:"); }

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& name) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(raw)); // owns the handle even when opening failed
    // The message is copied into the result before `database` goes out of scope and closes the
    // connection that owns the text.
    auto failed = [&raw](Fault problem) { return OpenResult{nullptr, problem, sqlite3_errmsg(raw)}; };
    if (opened != SQLITE_OK) return failed(Classify(raw));
    // Has to precede the setup, whose BEGIN IMMEDIATE may have to wait for another connection's
    // lock.
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    // If a statement fails after BEGIN, closing the connection rolls the open transaction back.
    if (sqlite3_exec(raw, SETUP_SQL, nullptr, nullptr, nullptr) != SQLITE_OK) return failed(Classify(raw));

    std::string verdict;
    if (QuickCheck(raw, verdict) != SQLITE_ROW) return failed(Classify(raw));
    // Damage arrives as an ordinary result row, not as an error code, so the text itself is
    // compared.
    if (verdict != "ok") return OpenResult{nullptr, Fault::Corrupt, "integrity check failed: " + verdict};
    if (!database->Prepare()) return failed(ClassifyPrepare(raw));
    // The fault has no meaning on success; callers test Database first.
    return OpenResult{std::move(database), Fault::Unusable, ""};
}

bool PrefsDatabase::Prepare() {
    sqlite3* db = _db.get();
    auto prepare = [db](const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        const bool ok = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) == SQLITE_OK;
        statement.reset(raw);
        return ok;
    };
    // The chain stops at the first failure, so the connection's last error still belongs to that
    // statement when Open classifies it.
    return prepare("SELECT value FROM prefs WHERE key = ?1", _select) &&
           prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   _upsert) &&
           prepare("DELETE FROM prefs WHERE key = ?1", _delete) && prepare("DELETE FROM prefs", _deleteAll);
}

void PrefsDatabase::Report(const std::string& action, const std::string& key) const {
    Diagnostics::Error("prefs store: cannot " + action + " \"" + key + "\": " + sqlite3_errmsg(_db.get()));
}

bool PrefsDatabase::Run(sqlite3_stmt* statement, const std::string& action, const std::string& key) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    // Reported before the rewind, while the connection's last error is the one from this step.
    if (!done) Report(action, key);
    Rewind(statement);
    return done;
}

std::optional<PrefValue> PrefsDatabase::Get(const std::string& key) {
    sqlite3_stmt* statement = _select.get();
    BindText(statement, 1, key);
    const int stepped = sqlite3_step(statement);
    std::optional<PrefValue> value;
    if (stepped == SQLITE_ROW) value = ColumnValue(statement);
    else if (stepped != SQLITE_DONE) Report("read", key);
    // Needed on each path: a SELECT that stopped on a row holds its read transaction open until it
    // is reset.
    Rewind(statement);
    return value;
}

bool PrefsDatabase::Set(const std::string& key, const PrefValue& value) {
    sqlite3_stmt* statement = _upsert.get();
    BindText(statement, 1, key);
    // The value column has no declared type, so SQLite keeps the bound type and ColumnValue finds
    // the same one again.
    if (const auto* number = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(statement, 2, *number);
    else if (const auto* real = std::get_if<double>(&value)) sqlite3_bind_double(statement, 2, *real);
    else BindText(statement, 2, std::get<std::string>(value));
    return Run(statement, "write", key);
}

bool PrefsDatabase::Delete(const std::string& key) {
    BindText(_delete.get(), 1, key);
    return Run(_delete.get(), "delete", key);
}

// Nothing is bound here; the "*" only stands in for a key in the diagnostics line.
bool PrefsDatabase::DeleteAll() { return Run(_deleteAll.get(), "delete", "*"); }

} // namespace Engine
