#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include "StoreTest.h"

using Engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {
constexpr const char* FULL = "Storage full \u2014 progress is not being saved";

// Writes until the filesystem is full; the file is removed to make room again.
void FillUp(const fs::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::setvbuf(out, nullptr, _IONBF, 0);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {}
    std::fclose(out);
}
} // namespace

// A small tmpfs of its own, which only root can mount.
class PlayerPrefsFullDisk : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Mount = Dir / "mnt";
        fs::create_directories(Mount);
        if (::mount("tintrove-full-disk-test", Mount.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a 256 KiB tmpfs to fill (" << std::strerror(errno) << "); run as root to test a full disk";
        Mounted = true;
    }
    void TearDown() override {
        PlayerPrefs::Close();
        if (Mounted) ::umount2(Mount.c_str(), MNT_DETACH);
        StoreTest::TearDown();
    }
    fs::path Mount;
    bool Mounted = false;
};

TEST_F(PlayerPrefsFullDisk, TheNewestValueWaitsInMemoryUntilThereIsRoomAgain) {
    ExpectError("database or disk is full");
    const fs::path data = Mount / "data";
    PlayerPrefs::Open(data);
    PlayerPrefs::SetString("tintrove", "level 10");
    EXPECT_EQ(PlayerPrefs::NotSavedNotice(), "");
    FillUp(Mount / "filler");

    const std::string level47 = "level 47 " + std::string(64 * 1024, 'x'); // more than a WAL checkpoint frees
    PlayerPrefs::SetString("tintrove", level47);
    EXPECT_EQ(PlayerPrefs::NotSavedNotice(), FULL);
    EXPECT_EQ(PlayerPrefs::GetString("tintrove"), level47);
    ASSERT_FALSE(DiagnosticLog.empty());
    EXPECT_NE(DiagnosticLog.back().find("full"), std::string::npos) << DiagnosticLog.back();
    PlayerPrefs::SetString("tintrove", level47 + " and 48"); // still full: the newest replaces it
    EXPECT_EQ(PlayerPrefs::NotSavedNotice(), FULL);

    fs::remove(Mount / "filler");
    PlayerPrefs::SetInt("undo", 5); // the next save carries the waiting one along
    EXPECT_EQ(PlayerPrefs::NotSavedNotice(), "");
    PlayerPrefs::Close();
    PlayerPrefs::Open(data);
    EXPECT_EQ(PlayerPrefs::GetString("tintrove"), level47 + " and 48");
    EXPECT_EQ(PlayerPrefs::GetInt("undo"), 5);
}

// A store on a disk that is already full at start is read, and the run says it cannot save.
TEST_F(PlayerPrefsFullDisk, AStoreOnAFullDiskIsLoadedReadOnly) {
    ExpectError("because the disk is full");
    const fs::path data = Mount / "data";
    PlayerPrefs::Open(data);
    PlayerPrefs::SetString("tintrove", "level 10");
    PlayerPrefs::Close();
    FillUp(Mount / "filler");

    DiagnosticLog.clear();
    PlayerPrefs::Open(data);
    ASSERT_EQ(DiagnosticLog.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString("tintrove"), "level 10") << DiagnosticLog[0];
    EXPECT_EQ(PlayerPrefs::NotSavedNotice(), FULL);
    EXPECT_NE(DiagnosticLog[0].find("the disk is full"), std::string::npos) << DiagnosticLog[0];
    EXPECT_NE(DiagnosticLog[0].find("will not be saved"), std::string::npos) << DiagnosticLog[0];
}
