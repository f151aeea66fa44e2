/*
 * Checks what the store does with a data file it cannot use: bytes that are no database, a damaged
 * or foreign database, one locked by another connection, and files or directories without write
 * permission. Tests arrange the fault on disk, open the store, then compare the diagnostic lines,
 * the values read and what is left on disk. The corrupt and locked cases run in the test process,
 * while the permission cases run in a forked child that reports back through its exit status.
 */
#include <grp.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <map>

#include "StoreTest.h"

using Engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {
constexpr const char* GARBAGE = "this is not a database \x01\x02\x03 just bytes that happen to be here";

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) found.push_back(entry.path());
    return found;
}

void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
} // namespace

class PlayerPrefsFaults : public StoreTest {
protected:
    // The store replaced the bad file: one line, the old file kept aside, the new one durable.
    void ExpectMovedAsideAndReplaced(const fs::path& dir) {
        // Holds only when the log was empty before the caller's Open. The check is fatal because
        // the lines below index the first entry.
        ASSERT_EQ(DiagnosticLog.size(), 1u);
        EXPECT_NE(DiagnosticLog[0].find("corrupt"), std::string::npos) << DiagnosticLog[0];
        EXPECT_EQ(DiagnosticLog[0].find('\n'), std::string::npos) << DiagnosticLog[0];
        ASSERT_EQ(AsideFiles(dir).size(), 1u);
        EXPECT_NE(DiagnosticLog[0].find(AsideFiles(dir)[0].string()), std::string::npos) << DiagnosticLog[0];

        // Reading the value after Close and a new Open shows that it came from the file, not from
        // memory.
        PlayerPrefs::SetString("k", "v");
        PlayerPrefs::Close();
        PlayerPrefs::Open(dir);
        EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
        EXPECT_EQ(DiagnosticLog.size(), 1u);
    }
};

TEST_F(PlayerPrefsFaults, GarbageFileIsMovedAsideUntouched) {
    ExpectError("is corrupt");
    WriteBytes(File(), GARBAGE);
    PlayerPrefs::Open(Dir);
    ExpectMovedAsideAndReplaced(Dir);
    EXPECT_EQ(ReadBytes(AsideFiles(Dir)[0]), GARBAGE);
}

TEST_F(PlayerPrefsFaults, DamagedOrForeignDatabaseIsMovedAside) {
    ExpectError("is corrupt");
    const struct {
        const char* Name;
        void (*Make)(const fs::path& file);
    } cases[] = {
        {"table of another shape",
         [](const fs::path& file) { RunSql(file, "CREATE TABLE prefs(name TEXT, data TEXT); INSERT INTO prefs VALUES(1, 2);"); }},
        {"damaged table page",
         [](const fs::path& file) {
             // The page size is fixed so that page 2 starts at byte 4096 whatever SQLite's default
             // is. The single short row fits in the table's root page, so the overwrite below
             // destroys it too.
             RunSql(file, "PRAGMA page_size=4096; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                          "INSERT INTO prefs VALUES('tintrove', 'progress');");
             // Opening with both in and out keeps the existing contents; out alone would truncate
             // the file.
             std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
             out.seekp(4096); // page 2, the table's root; the header and schema on page 1 stay intact
             // 0xff is no valid b-tree page type, so SQLite reports corruption when it reads this
             // page.
             out << std::string(4096, '\xff');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path dir = Dir / c.Name;
        fs::create_directories(dir);
        c.Make(dir / PlayerPrefs::FILE_NAME);
        DiagnosticLog.clear();
        PlayerPrefs::Open(dir);
        ExpectMovedAsideAndReplaced(dir);
    }
}

// Another process holding the store: a longer wait, then the values are read without writing, and
// the run goes on in memory, saying so.
TEST_F(PlayerPrefsFaults, LockedStoreIsWaitedForThenReadWithoutSaving) {
    ExpectError("is locked by another process");
    // The first lock blocks other writers and leaves an uncommitted row behind; the second asks
    // for exclusive use of the file. The value on disk must be readable in both cases.
    const struct {
        const char* Name;
        const char* LockSql;
    } cases[] = {
        {"write lock", "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('other', 1);"},
        {"exclusive lock", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DiagnosticLog.clear();
        // Both cases share one directory, and the first case's in-memory value never reached the
        // file. Closing releases the store's own connection before the other one takes its lock.
        PlayerPrefs::Open(Dir);
        PlayerPrefs::SetString("k", "on disk");
        PlayerPrefs::Close();

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.LockSql, nullptr, nullptr, nullptr), SQLITE_OK);

        // A 20 ms wait keeps the test short. One line announces the wait, a second that it was in
        // vain.
        PlayerPrefs::Open(Dir, std::chrono::milliseconds(20));
        ASSERT_EQ(DiagnosticLog.size(), 2u);
        EXPECT_NE(DiagnosticLog[0].find("locked by another process; waiting"), std::string::npos) << DiagnosticLog[0];
        EXPECT_NE(DiagnosticLog[1].find("is locked by another process"), std::string::npos) << DiagnosticLog[1];
        EXPECT_NE(DiagnosticLog[1].find("will not be saved"), std::string::npos) << DiagnosticLog[1];
        EXPECT_EQ(PlayerPrefs::GetString("k"), "on disk");
        EXPECT_FALSE(PlayerPrefs::HasKey("other")); // not committed
        EXPECT_NE(PlayerPrefs::NotSavedNotice().find("progress is not being saved"), std::string::npos);
        PlayerPrefs::SetString("k", "in memory");
        EXPECT_EQ(PlayerPrefs::GetString("k"), "in memory");
        EXPECT_TRUE(AsideFiles(Dir).empty());
        sqlite3_close(other); // rolls back
        PlayerPrefs::Close();
        EXPECT_EQ(DiagnosticLog.size(), 2u);
    }
}

// Read-only cases need a process that file modes apply to; root ignores them, so the check runs in a
// child that gives up root first.
struct ReadOnlyCase {
    // Becomes part of the GoogleTest test name, so it may hold only letters, digits and
    // underscores.
    const char* Name;
    fs::path (*Arrange)(const fs::path& dir); // returns the data directory to open
    const char* Loaded = "";                  // the value of "k" the store must still give
};
void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.Name; }

class PlayerPrefsReadOnly : public StoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {
protected:
    // Maps each path below dir to its contents. Directories get a marker, so an empty one that
    // appears or vanishes changes the map too.
    static std::map<std::string, std::string> Snapshot(const fs::path& dir) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            files[entry.path().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<dir>";
        return files;
    }

    // Exit statuses of the child. A failed EXPECT there would be recorded in the child's memory
    // alone, so the parent learns the outcome this way.
    enum ChildResult { OK = 0,
                       WRONG_LINE_COUNT = 1,
                       MEMORY_STORE_BROKEN = 2,
                       NOT_LOADED = 3,
                       NO_NOTICE = 4,
                       CANNOT_DROP_ROOT = 77 };

    static int CheckAsUnprivileged(const fs::path& dataDir, const std::string& loaded) {
        // The groups and the group id go first, since changing them needs the root rights that
        // setuid gives up. A process that is not root skips all three calls.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return CANNOT_DROP_ROOT;
        int lines = 0;
        // The sink refers to the local counter, which stays valid because the child exits as soon
        // as this function returns. stderr is unbuffered, so _exit loses none of its output.
        Engine::Diagnostics::SetSink([&lines](const std::string& line) {
            ++lines;
            std::fprintf(stderr, "child logged: %s\n", line.c_str());
        });
        PlayerPrefs::Open(dataDir);
        if (lines != 1) return WRONG_LINE_COUNT;
        if (PlayerPrefs::GetString("k") != loaded) return NOT_LOADED;
        if (PlayerPrefs::NotSavedNotice().find("progress is not being saved") == std::string::npos) return NO_NOTICE;
        PlayerPrefs::SetString("k", "v");
        if (PlayerPrefs::GetString("k") != "v" || lines != 1) return MEMORY_STORE_BROKEN;
        return OK;
    }
};

TEST_P(PlayerPrefsReadOnly, FallsBackToMemoryWithOneLineAndWritesNothing) {
    const fs::path dataDir = GetParam().Arrange(Dir);
    // Covers the whole test directory, not just dataDir, so creating a missing data directory
    // would show as well. Taken after Arrange, whose files belong to the starting state.
    const auto before = Snapshot(Dir);
    // A SQLite connection must not be carried across a fork.
    PlayerPrefs::Close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // _exit skips static destructors and exit handlers, and the child never returns into the test,
    // whose TearDown would delete the directory the parent is about to compare.
    if (child == 0) _exit(CheckAsUnprivileged(dataDir, GetParam().Loaded));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == CANNOT_DROP_ROOT) GTEST_SKIP() << "cannot drop root to test file modes";
    EXPECT_EQ(WEXITSTATUS(status), OK);
    EXPECT_EQ(Snapshot(Dir), before);
}

namespace {
void ReadOnlyDir(const fs::path& dir) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}
} // namespace

// Cases with a store write it first and take the permissions away afterwards. Those without a
// Loaded value expect "k" to read as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPrefsReadOnly,
    ::testing::Values(
        ReadOnlyCase{"MissingDirUnderReadOnlyParent",
                     [](const fs::path& dir) {
                         ReadOnlyDir(dir);
                         return dir / "data";
                     }},
        ReadOnlyCase{"EmptyReadOnlyDir",
                     [](const fs::path& dir) {
                         ReadOnlyDir(dir);
                         return dir;
                     }},
        ReadOnlyCase{"ReadOnlyStore",
                     [](const fs::path& dir) {
                         PlayerPrefs::Open(dir);
                         PlayerPrefs::SetString("k", "kept");
                         PlayerPrefs::Close();
                         fs::permissions(dir / PlayerPrefs::FILE_NAME, fs::perms::owner_read | fs::perms::group_read |
                                                                           fs::perms::others_read);
                         ReadOnlyDir(dir);
                         return dir;
                     },
                     "kept"},
        ReadOnlyCase{"ReadOnlyStoreInWritableDir",
                     [](const fs::path& dir) {
                         PlayerPrefs::Open(dir);
                         PlayerPrefs::SetString("k", "kept");
                         PlayerPrefs::Close();
                         fs::permissions(dir / PlayerPrefs::FILE_NAME, fs::perms::owner_read | fs::perms::group_read |
                                                                           fs::perms::others_read);
                         // The directory accepts new files here, so only the store file's own mode
                         // stands in the way, and the child must still leave nothing beside it.
                         fs::permissions(dir, fs::perms::all);
                         return dir;
                     },
                     "kept"},
        ReadOnlyCase{"StoreOfAnotherUser",
                     [](const fs::path& dir) {
                         PlayerPrefs::Open(dir);
                         PlayerPrefs::SetString("k", "kept");
                         PlayerPrefs::Close();
                         // With root as the owner, mode 0644 leaves the child, which runs under
                         // another id, read access only.
                         fs::permissions(dir / PlayerPrefs::FILE_NAME, fs::perms::owner_read | fs::perms::owner_write |
                                                                           fs::perms::group_read | fs::perms::others_read);
                         fs::permissions(dir, fs::perms::all);
                         return dir;
                     },
                     "kept"},
        ReadOnlyCase{"CorruptFileThatCannotBeMovedAside",
                     [](const fs::path& dir) {
                         // The temporary stream closes at the end of the statement, before the
                         // mode changes. Renaming needs write permission on the directory, so the
                         // file cannot be moved aside.
                         std::ofstream(dir / PlayerPrefs::FILE_NAME, std::ios::binary) << GARBAGE;
                         ReadOnlyDir(dir);
                         return dir;
                     }}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.Name); });
