/*
 * Checks that values survive in a store file that something else has changed. One test overwrites
 * the key index of a filled store with noise and expects the values in the replacement; the other
 * inserts numbers through a plain SQLite connection and expects them back as text. Both close
 * PlayerPrefs before touching the file and open it again afterwards.
 */
#include <sqlite3.h>

#include <random>

#include "StoreTest.h"

using Engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {
// Gives the first column of the first row, or -1 when the query fails or yields no row.
int QueryInt(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}
} // namespace

using PlayerPrefsSalvage = StoreTest;

// Damage that fails the integrity check but spares the table: the values are read out before the
// file is moved aside, and the new store holds them.
TEST_F(PlayerPrefsSalvage, ValuesOfADamagedStoreAreKeptWhenItIsMovedAside) {
    ExpectError("is corrupt");
    const std::string record(3000, 'r'); // spans more than one index entry's worth of bytes
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetString("tintrove", record);
    for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
    PlayerPrefs::Close();

    const int pageSize = QueryInt(File(), "PRAGMA page_size");
    const int indexPage = QueryInt(File(), "SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    // Page 1 holds the schema, so an index root lies above it; the -1 of a failed query stops here
    // too.
    ASSERT_GT(indexPage, 1);
    std::mt19937 random(7);
    std::string noise(static_cast<size_t>(pageSize), '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    {
        std::fstream out(File(), std::ios::binary | std::ios::in | std::ios::out);
        // SQLite numbers pages from 1: with 4096-byte pages, page 3 starts at byte 8192.
        out.seekp(static_cast<std::streamoff>(indexPage - 1) * pageSize);
        out.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }

    PlayerPrefs::Open(Dir);
    ASSERT_EQ(DiagnosticLog.size(), 1u);
    EXPECT_NE(DiagnosticLog[0].find("corrupt"), std::string::npos) << DiagnosticLog[0];
    // The 50 numbered keys and "tintrove" make 51.
    EXPECT_NE(DiagnosticLog[0].find("keeping the 51 values"), std::string::npos) << DiagnosticLog[0];
    EXPECT_EQ(PlayerPrefs::GetString("tintrove"), record);
    EXPECT_EQ(PlayerPrefs::GetInt("key49"), 49);
    PlayerPrefs::Close();
    EXPECT_EQ(QueryInt(File(), "SELECT count(*) FROM prefs"), 51); // in the new file, durably
}

TEST_F(PlayerPrefsSalvage, NumbersStoredByAnotherWriterReadBackAsText) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through one would read
    // back as 9007199254740992.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('whole', 42), ('real', 2.5), ('big', 9007199254740993)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    PlayerPrefs::Open(Dir);
    EXPECT_EQ(PlayerPrefs::GetString("whole"), "42");
    EXPECT_EQ(PlayerPrefs::GetString("real"), "2.5");
    EXPECT_EQ(PlayerPrefs::GetString("big"), "9007199254740993");
    EXPECT_TRUE(DiagnosticLog.empty());
}
