#include "engine/store/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Engine {

void CreatePrivateDirectory(const std::filesystem::path& dir, std::error_code& error) {
    error.clear();
    if (std::filesystem::is_directory(dir, error)) return;
    error.clear(); // "not there" is what we make next; mkdir reports any real fault
    if (dir.has_parent_path() && dir.parent_path() != dir) {
        std::filesystem::create_directories(dir.parent_path(), error);
        if (error) return;
    }
    if (::mkdir(dir.c_str(), 0700) != 0) {
        const int problem = errno;
        if (problem != EEXIST || !std::filesystem::is_directory(dir, error)) error.assign(problem, std::generic_category());
        return; // made by someone else meanwhile (or a trailing slash): not ours to change
    }
    ::chmod(dir.c_str(), 0700); // mkdir's mode went through the umask
}

int OpenPrivateFile(const std::filesystem::path& file, int flags) {
    // Without blocking, so a pipe in the file's place cannot hold the open (nor a write: it fails
    // instead); a regular file ignores the flag.
    const int fd = ::open(file.c_str(), flags | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0) ::fchmod(fd, 0600); // open's mode went through the umask
    return fd;
}

} // namespace Engine
