#include <sys/stat.h>

#include "StoreTest.h"

using Engine::PlayerPrefs;
namespace fs = std::filesystem;

class PlayerPrefsFiles : public StoreTest {
protected:
    void MakeStore(const fs::path& dir, const std::string& value) {
        PlayerPrefs::Open(dir);
        PlayerPrefs::SetString("k", value);
        PlayerPrefs::Close();
    }

    // The run goes on in memory after the one line, and later writes add none.
    void ExpectInMemoryAfterOneLine(const std::string& part) {
        ASSERT_EQ(DiagnosticLog.size(), 1u);
        EXPECT_NE(DiagnosticLog[0].find(part), std::string::npos) << DiagnosticLog[0];
        EXPECT_NE(PlayerPrefs::NotSavedNotice().find("progress is not being saved"), std::string::npos);
        for (int i = 0; i < 22; ++i) PlayerPrefs::SetString("k", "in memory " + std::to_string(i));
        EXPECT_EQ(PlayerPrefs::GetString("k"), "in memory 21");
        PlayerPrefs::Close();
        EXPECT_EQ(DiagnosticLog.size(), 1u);
    }
};

// A store, WAL or shared-memory file that is a link would put the player's progress wherever it
// points; it is not opened, and nothing is made or changed where it points.
TEST_F(PlayerPrefsFiles, LinkedStoreFilesAreNotOpened) {
    ExpectError("is a symbolic link");
    const struct {
        const char* Name;
        const char* Linked; // the file of the data directory that is a link
        bool TargetExists;  // the link points to a store, or to nothing
        bool StoreBeside;   // the data directory holds a real store too
    } cases[] = {
        {"dangling store link", PlayerPrefs::FILE_NAME, false, false},
        {"store link to another store", PlayerPrefs::FILE_NAME, true, false},
        {"linked WAL", "prefs.sqlite3-wal", false, true},
        {"linked shared memory", "prefs.sqlite3-shm", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path dataDir = Dir / c.Name / "data";
        const fs::path outside = Dir / c.Name / "outside";
        fs::create_directories(dataDir);
        fs::create_directories(outside);
        if (c.TargetExists) MakeStore(outside, "elsewhere");
        if (c.StoreBeside) MakeStore(dataDir, "kept");
        const fs::path target = outside / c.Linked;
        const std::string targetBytes = c.TargetExists ? ReadBytes(target) : "";
        const std::string storeBytes = c.StoreBeside ? ReadBytes(dataDir / PlayerPrefs::FILE_NAME) : "";
        fs::create_symlink(target, dataDir / c.Linked);

        DiagnosticLog.clear();
        PlayerPrefs::Open(dataDir);
        EXPECT_EQ(PlayerPrefs::GetString("k"), "");
        ExpectInMemoryAfterOneLine(std::string(c.Linked) + " is a symbolic link");
        EXPECT_EQ(fs::exists(target), c.TargetExists);
        if (c.TargetExists) {
            EXPECT_EQ(ReadBytes(target), targetBytes);
        }
        if (c.StoreBeside) {
            EXPECT_EQ(ReadBytes(dataDir / PlayerPrefs::FILE_NAME), storeBytes);
        }
        EXPECT_TRUE(fs::is_symlink(dataDir / c.Linked));
    }
}

// The player made the store read-only: the game reads it, keeps the run in memory and says so
// once, and leaves the file as it is. Found by the file's mode, so it holds for root too, who
// could write the file anyway.
TEST_F(PlayerPrefsFiles, ReadOnlyStoreIsFoundAtOpen) {
    ExpectError("is read-only");
    MakeStore(Dir, "kept");
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string bytes = ReadBytes(File());

    PlayerPrefs::Open(Dir);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "kept");
    ExpectInMemoryAfterOneLine("is read-only");
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(ReadBytes(File()), bytes);
}
