/*
 * Opens the lock file and tries once, without blocking, to take an exclusive flock on it. The
 * constructor settles the result; the descriptor is kept only on success, and closing it in the
 * destructor releases the lock.
 */
#include "engine/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/store/PrivateFiles.h"

namespace Engine {

DataDirLock::DataDirLock(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / FILE_NAME;
    int fd = OpenPrivateFile(file, O_RDWR);
    // A lock file in a directory that has since become read-only can still be locked read-only.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        _problem = errno == ELOOP ? std::string(FILE_NAME) + " is a symbolic link" : std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        _state = State::Held;
        _fd = fd;
        return;
    }
    // Saved first because close may overwrite errno, which tells a lock held elsewhere from a real
    // failure.
    const int problem = errno;
    ::close(fd);
    if (problem == EWOULDBLOCK) _state = State::InUse;
    else _problem = std::strerror(problem);
}

DataDirLock::~DataDirLock() {
    if (_fd >= 0) ::close(_fd);
}

} // namespace Engine
