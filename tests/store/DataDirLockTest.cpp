#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <optional>

#include "StoreTest.h"
#include "engine/store/DataDirLock.h"

using Engine::DataDirLock;
namespace fs = std::filesystem;

using DataDirLockTest = StoreTest;

// Each lock opens the file anew, so a second one in this process meets the first as a second game would.
TEST_F(DataDirLockTest, OneHolderPerDirectoryAndOthersSideBySide) {
    const fs::path other = Dir / "other";
    fs::create_directory(other);
    std::optional<DataDirLock> first(std::in_place, Dir);
    ASSERT_EQ(first->Result(), DataDirLock::State::Held) << first->Problem();
    EXPECT_EQ(DataDirLock(Dir).Result(), DataDirLock::State::InUse);
    EXPECT_EQ(DataDirLock(other).Result(), DataDirLock::State::Held);

    struct stat info {};
    ASSERT_EQ(::stat((Dir / DataDirLock::FILE_NAME).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    first.reset();
    EXPECT_EQ(DataDirLock(Dir).Result(), DataDirLock::State::Held);
}

// The kernel drops the lock of a killed holder: no stale lock keeps the player out.
TEST_F(DataDirLockTest, AKilledHolderLeavesTheDirectoryFree) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const DataDirLock held(Dir);
        const char state = held.Result() == DataDirLock::State::Held ? 'h' : 'x';
        if (::write(ready[1], &state, 1) != 1) _exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(state, 'h');
    EXPECT_EQ(DataDirLock(Dir).Result(), DataDirLock::State::InUse);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(DataDirLock(Dir).Result(), DataDirLock::State::Held);
}

// A lock file that is a link is not followed: nothing is made where it points.
TEST_F(DataDirLockTest, ALinkedLockFileIsRefusedNotFollowed) {
    const fs::path target = Dir / "elsewhere";
    fs::create_symlink(target, Dir / DataDirLock::FILE_NAME);
    const DataDirLock lock(Dir);
    EXPECT_EQ(lock.Result(), DataDirLock::State::Unavailable);
    EXPECT_NE(lock.Problem().find("symbolic link"), std::string::npos) << lock.Problem();
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
}
