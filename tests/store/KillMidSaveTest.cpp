#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "StoreTest.h"
#include "engine/runtime/World.h"
#include "puzzle/progress/DataGame.h"
#include "puzzle/progress/Preference.h"

using Engine::PlayerPrefs;

namespace {
// scripts/crash-test sets more; the suite's own run stays quick.
int Kills() {
    const char* wanted = std::getenv("TINTROVE_CRASH_KILLS");
    return wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : 50;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_stmt* check = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    sqlite3_close(db);
    return verdict;
}

// The game's own saving, as fast as it can go: each save changes the level and the coins.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int writeEnd) {
    PlayerPrefs::Open(dir);
    DataGame& data = Preference::Instance().DataGame;
    const char ready = 1;
    if (write(writeEnd, &ready, 1) != 1) _exit(3);
    while (true) {
        ++data.CurrentLevel;
        data.Coin = data.CurrentLevel * 7 % 1000;
        data.TubeStatus[static_cast<size_t>(data.CurrentLevel % 6)] = true;
        Preference::Instance().SaveData();
    }
}
} // namespace

// SIGKILL at random moments while the game saves; after each, the store passes the integrity check,
// the record parses whole, no saved level is lost, and the next start loads it without a complaint.
TEST_F(StoreTest, KillsMidSaveNeverCorruptOrLoseProgress) {
    Engine::World world; // the saved record lives in it, here and in each forked child
    std::random_device seeder;
    const unsigned seed = seeder();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> microseconds(0, 20000);
    SCOPED_TRACE("seed " + std::to_string(seed));
    int lastLevel = 0;
    const int kills = Kills();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        PlayerPrefs::Close(); // no connection may cross fork()
        Preference::ResetForTests();
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ready[0]);
            SaveForever(Dir, ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the saving child did not start";
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << status;

        ASSERT_EQ(IntegrityCheck(File()), "ok");
        PlayerPrefs::Open(Dir);
        std::string fault;
        std::vector<std::string> repairs;
        const auto stored = DataGame::FromXml(PlayerPrefs::GetString(Preference::DATA), fault, repairs);
        ASSERT_TRUE(stored) << fault;
        ASSERT_GE(stored->CurrentLevel, lastLevel);
        lastLevel = stored->CurrentLevel;
        EXPECT_EQ(Preference::Instance().DataGame, *stored);
        ASSERT_TRUE(DiagnosticLog.empty()) << DiagnosticLog.front();
    }
    EXPECT_GT(lastLevel, 0); // the kills did land among saves
}
