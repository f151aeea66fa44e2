#include "engine/store/PrefsDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/PrivateFiles.h"

namespace Engine {
namespace {
// WAL with synchronous=FULL: a commit survives a killed process and a power cut. The immediate
// transaction takes the write lock, so a locked or read-only file is found here and not at the first save.
constexpr const char* SETUP_SQL =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);"
    "COMMIT;";

std::optional<PrefValue> ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return PrefValue(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return PrefValue(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return std::nullopt;
    default: { // TEXT or BLOB, taken byte for byte
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        return PrefValue(size > 0 ? std::string(bytes, static_cast<std::size_t>(size)) : std::string());
    }
    }
}
bool IsFull(sqlite3* db, int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_FULL || (primary == SQLITE_IOERR && sqlite3_system_errno(db) == ENOSPC);
}

PrefsDatabase::Fault Classify(sqlite3* db) {
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    const int system = sqlite3_system_errno(db);
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return PrefsDatabase::Fault::Corrupt;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return PrefsDatabase::Fault::Locked;
    if (primary == SQLITE_READONLY || (primary == SQLITE_CANTOPEN && (system == EACCES || system == EROFS || system == EPERM)))
        return PrefsDatabase::Fault::ReadOnly;
    if (IsFull(db, primary)) return PrefsDatabase::Fault::Full;
    return PrefsDatabase::Fault::Unusable;
}

// "file:" URI of a path, for the query parameters only URIs can carry.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

// A link would put the store wherever it points. SQLite is told not to follow the database's own
// link; its WAL and shared-memory files are checked here, to be named in the same one line.
std::string LinkedFile(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path name = file.string() + suffix;
        struct stat info {};
        if (::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return name.filename().string();
    }
    return "";
}

// Why an existing store file cannot be written, or "" if it can. Its mode counts for root too, who
// could write it anyway: a mode without write is the player's way to keep the store as it is. Found
// before SQLite opens it, which would fall back to reading without a word (every save then failing)
// and leave WAL and shared-memory files behind.
std::string WhyUnwritable(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return "";
    if ((info.st_mode & S_IWUSR) == 0) return "its mode does not let its owner write it";
    return ::access(file.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
}

bool HasWalContent(const std::filesystem::path& file) {
    struct stat info {};
    return ::lstat((file.string() + "-wal").c_str(), &info) == 0 && info.st_size > 0;
}

// Reads rows until the end or the first error. False when not a single step could be made;
// `conclusive` tells that another way of opening could not read more: the file was writable and
// what stopped the reading is in the file's content, not a lock or an I/O error.
bool ReadRows(const std::string& uri, std::vector<PrefRow>& rows, std::string& problem, bool& conclusive) {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    int result = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    const bool writable = result == SQLITE_OK && sqlite3_db_readonly(db, "main") == 0;
    if (result == SQLITE_OK) result = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    bool started = false;
    while (result == SQLITE_OK || result == SQLITE_ROW) {
        result = sqlite3_step(select);
        if (result != SQLITE_ROW && result != SQLITE_DONE) break;
        started = true;
        if (result == SQLITE_DONE) break;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (auto value = ColumnValue(select, 1); key && value) rows.emplace_back(key, std::move(*value));
    }
    if (result != SQLITE_DONE) problem = db ? sqlite3_errmsg(db) : "out of memory";
    const int primary = result & 0xff;
    conclusive = writable && (primary == SQLITE_DONE || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
                              primary == SQLITE_ERROR);
    sqlite3_finalize(select);
    sqlite3_close_v2(db);
    return started;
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
    sqlite3_clear_bindings(statement);
}
} // namespace

void PrefsDatabase::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PrefsDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefsDatabase::PrefsDatabase(sqlite3* db) : _db(db) {}
PrefsDatabase::~PrefsDatabase() = default;

PrefsDatabase::OpenResult PrefsDatabase::OpenFile(const std::filesystem::path& file, int busyTimeoutMs) {
    if (const std::string linked = LinkedFile(file); !linked.empty())
        return OpenResult{nullptr, Fault::Linked, linked + " is a symbolic link"};
    if (const std::string why = WhyUnwritable(file); !why.empty()) return OpenResult{nullptr, Fault::ReadOnly, why};
    // Created here rather than by SQLite, which would make it 0644; its WAL and shared-memory files
    // copy its mode. A file that cannot be created is left for SQLite to report.
    if (const int fd = OpenPrivateFile(file, O_RDWR); fd >= 0) ::close(fd);
    return Open(file.string(), busyTimeoutMs, SQLITE_OPEN_NOFOLLOW);
}
PrefsDatabase::OpenResult PrefsDatabase::OpenMemory() { return Open(":memory:", BUSY_TIMEOUT_MS, 0); }

std::vector<PrefRow> PrefsDatabase::ReadAll(const std::filesystem::path& file, std::string& problem) {
    std::vector<PrefRow> rows;
    problem.clear();
    bool conclusive = false;
    // A store that cannot be written, with nothing in a WAL beside it, is read as it lies: any other
    // way of opening it would leave a WAL and a shared-memory file behind.
    if (!WhyUnwritable(file).empty() && !HasWalContent(file)) {
        ReadRows(FileUri(file) + "?immutable=1", rows, problem, conclusive);
        return rows;
    }
    // Read-write where possible (nothing is written), so closing removes the WAL files it opened;
    // what that connection cannot read, a read-only one cannot either.
    if (ReadRows(FileUri(file) + "?mode=rw", rows, problem, conclusive) || conclusive) return rows;
    if (ReadRows(FileUri(file) + "?mode=ro", rows, problem, conclusive)) return rows;
    // A WAL store in a directory that cannot be written has no shared-memory file to read through;
    // nothing can change the file then, so it is read as it lies.
    std::string immutableProblem;
    if (ReadRows(FileUri(file) + "?immutable=1", rows, immutableProblem, conclusive)) problem = immutableProblem;
    return rows;
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& name, int busyTimeoutMs, int extraFlags) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | extraFlags, nullptr);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(raw)); // owns the handle even when opening failed
    auto failed = [&raw](Fault problem) { return OpenResult{nullptr, problem, sqlite3_errmsg(raw)}; };
    if (opened != SQLITE_OK) return failed(Classify(raw));
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    if (sqlite3_exec(raw, SETUP_SQL, nullptr, nullptr, nullptr) != SQLITE_OK) return failed(Classify(raw));

    std::string verdict;
    if (QuickCheck(raw, verdict) != SQLITE_ROW) return failed(Classify(raw));
    if (verdict != "ok") return OpenResult{nullptr, Fault::Corrupt, "integrity check failed: " + verdict};
    if (!database->Prepare()) return failed(ClassifyPrepare(raw));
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
    sqlite3* db = _db.get();
    int result = sqlite3_step(statement);
    if (IsFull(db, result)) {
        // Frees what the WAL holds beyond the last commit; the retry may then fit.
        sqlite3_reset(statement);
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        result = sqlite3_step(statement);
    }
    const bool done = result == SQLITE_DONE;
    _lastFull = !done && IsFull(db, result);
    if (!done) Report(action, key);
    Rewind(statement);
    return done;
}

std::optional<PrefValue> PrefsDatabase::Get(const std::string& key) {
    sqlite3_stmt* statement = _select.get();
    BindText(statement, 1, key);
    const int stepped = sqlite3_step(statement);
    std::optional<PrefValue> value;
    if (stepped == SQLITE_ROW) value = ColumnValue(statement, 0);
    else if (stepped != SQLITE_DONE) Report("read", key);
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
