/*
 * Checks that preferences reach the SQLite file and not just the process's memory. Values are read
 * back after a reopen, after a child process exits without closing, and through a separate
 * read-only connection. The tests share the directory, file path and diagnostic log of StoreTest.
 */
#include <sqlite3.h>
#include <sys/wait.h>

#include "StoreTest.h"

using Engine::PlayerPrefs;

namespace {
// What `sqlite3 prefs.sqlite3 "select value from prefs where key='...'"` would print.
std::string ReadWithPlainSqlite(const std::filesystem::path& file, const std::string& key) {
    // Both handles start null because the cleanup below runs on every path, and SQLite accepts
    // null in both calls.
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // Also the result when the file cannot be opened or the query cannot be prepared.
    std::string value = "<no row>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "select value from prefs where key=?", -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text belongs to the statement, so it is copied into value before the statement is
        // finalized. Parameters count from 1, columns from 0.
        if (sqlite3_step(statement) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}
} // namespace

TEST_F(StoreTest, CommittedValuesSurviveCloseAndReopen) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetString("tintrove", "<DataGame />");
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetFloat("pace", 1.5f);
    PlayerPrefs::Close();

    EXPECT_EQ(ReadWithPlainSqlite(File(), "tintrove"), "<DataGame />");

    PlayerPrefs::Open(Dir);
    EXPECT_EQ(PlayerPrefs::GetString("tintrove"), "<DataGame />");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetFloat("pace"), 1.5f);
    EXPECT_TRUE(DiagnosticLog.empty());
}

TEST_F(StoreTest, LastCommitSurvivesAKilledProcess) {
    PlayerPrefs::Close(); // SQLite connections must not cross fork()
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PlayerPrefs::Open(Dir);
        PlayerPrefs::SetString("tintrove", "first");
        PlayerPrefs::SetString("tintrove", "last");
        _exit(0); // no Close, no destructors: as if the process were killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A clean exit shows that the child got through both writes.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    PlayerPrefs::Open(Dir);
    EXPECT_EQ(PlayerPrefs::GetString("tintrove"), "last");
    EXPECT_TRUE(DiagnosticLog.empty());
}

// A host that copies the file on (the browser) is told after each change is in the file.
TEST_F(StoreTest, EveryChangeIsAnnouncedOnceItIsInTheFile) {
    PlayerPrefs::Open(Dir);
    std::vector<std::string> seen;
    // Reading the file inside the callback proves the change was already there when it was
    // announced.
    PlayerPrefs::SetOnWritten([&] { seen.push_back(ReadWithPlainSqlite(File(), "tintrove")); });
    PlayerPrefs::SetString("tintrove", "<DataGame />");
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::DeleteKey("tintrove");
    PlayerPrefs::SetString("tintrove", "again");
    PlayerPrefs::DeleteAll();
    // The callback refers to the local seen, so it is removed before the test returns.
    PlayerPrefs::SetOnWritten(nullptr);
    // The second entry comes from SetInt, which announces a change but leaves this key's value as
    // it was.
    EXPECT_EQ(seen, (std::vector<std::string>{"<DataGame />", "<DataGame />", "<no row>", "again", "<no row>"}));
}
