/*
 * Opens, reads and replaces files through POSIX calls and turns each failure into a phrase in
 * `problem`. A read goes from OpenToRead, which judges the kind on the open descriptor, to
 * ReadToEnd, which enforces the size limit while it collects the bytes. A replacement is written
 * to a temporary file beside the target, flushed to disk and only then renamed over it. Callers
 * must check the result first, as `problem` is set only on failure.
 */
#include "engine/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {
namespace {
// What a file that is not regular is, as the end of a problem phrase.
std::string NotRegular(mode_t mode) {
    // A symbolic link gets here only from ReplaceFile's lstat; OpenToRead's open fails on one with
    // ELOOP.
    const char* kind = S_ISDIR(mode)                    ? "a directory"
                       : S_ISFIFO(mode)                 ? "a pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISLNK(mode)                  ? "a symbolic link"
                                                        : "a special file";
    return std::string("is ") + kind + ", not a regular file";
}

std::string Failed(const char* what, int error) { return std::string("cannot be ") + what + ": " + std::strerror(error); }

std::string FailedToOpen(int error) {
    if (error == ENOENT) return "does not exist";
    if (error == ELOOP) return "is a symbolic link, which is not followed";
    return Failed("opened", error);
}

// mkostemp creates its file, so ENOENT means that the folder is absent, not the file.
std::string FailedToWrite(int error) { return error == ENOENT ? "is in a folder that does not exist" : Failed("written", error); }

std::string TooLarge(size_t maxBytes) { return "is larger than the " + std::to_string(maxBytes) + " bytes allowed"; }
} // namespace

FileDescriptor::~FileDescriptor() {
    if (_descriptor >= 0) ::close(_descriptor);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far would leak once overwritten; the source is then set to -1 so
        // its destructor closes nothing.
        if (_descriptor >= 0) ::close(_descriptor);
        _descriptor = other._descriptor;
        other._descriptor = -1;
    }
    return *this;
}

FileDescriptor OpenToRead(const std::filesystem::path& path, FileKinds kinds, std::string& problem) {
    // Without O_NONBLOCK, opening a pipe waits for a writer; with it, the open returns at once and
    // the kind is judged on what was opened, so nothing can swap the file in between.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file) {
        problem = FailedToOpen(errno);
        return file;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        problem = Failed("read", errno);
        // `file` closes the rejected descriptor on return, and the caller gets an empty one.
        return FileDescriptor();
    }
    if (S_ISREG(info.st_mode) || (kinds == FileKinds::RegularOrPipe && S_ISFIFO(info.st_mode))) return file;
    problem = NotRegular(info.st_mode);
    return FileDescriptor();
}

std::optional<std::string> ReadToEnd(int descriptor, size_t maxBytes, std::string& problem) {
    std::string content;
    char chunk[64 << 10];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = Failed("read", errno);
            return std::nullopt;
        }
        if (got == 0) return content;
        // The subtraction can't wrap, as content never exceeds maxBytes. With a limit of 100000, a
        // first chunk of 65536 leaves 34464: that many more bytes pass, 34465 are refused.
        if (static_cast<size_t>(got) > maxBytes - content.size()) {
            problem = TooLarge(maxBytes);
            return std::nullopt;
        }
        content.append(chunk, static_cast<size_t>(got));
    }
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& problem) {
    FileDescriptor file = OpenToRead(path, FileKinds::Regular, problem);
    if (!file) return std::nullopt;
    struct stat info {};
    // Refuses an oversized file before reading it; if fstat fails, ReadToEnd's limit still
    // applies.
    if (::fstat(file.Get(), &info) == 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
        problem = TooLarge(maxBytes);
        return std::nullopt;
    }
    return ReadToEnd(file.Get(), maxBytes, problem); // bounded again: the file may grow meanwhile
}

bool ReplaceFile(const std::filesystem::path& path, const std::function<std::string(std::FILE*)>& write, std::string& problem) {
    struct stat info {};
    // lstat looks at a link itself, not its target. When it fails, as for a path that is new, the
    // write goes on.
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        problem = NotRegular(info.st_mode);
        return false;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Staying in the same folder keeps the rename within one file system: saves/a.txt is written
    // as saves/.a.txt.XXXXXX, whose X's mkostemp replaces in place.
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        problem = FailedToWrite(errno);
        return false;
    }
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (!file) {
        // `file` owns the descriptor only when fdopen succeeds, so here it is closed by hand.
        problem = FailedToWrite(errno);
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return false;
    }
    std::string failure = write(file);
    if (!failure.empty()) failure = "cannot be written: " + failure;
    // fflush hands stdio's buffer to the kernel and fsync sends it on to the disk, before the
    // rename can expose the new content.
    if (failure.empty() && (std::fflush(file) != 0 || ::fsync(descriptor) != 0)) failure = FailedToWrite(errno);
    // Runs after a failure too, to release the stream and its descriptor, but keeps the earlier
    // reason.
    if (std::fclose(file) != 0 && failure.empty()) failure = FailedToWrite(errno);
    if (failure.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) failure = FailedToWrite(errno);
    if (failure.empty()) return true;
    ::unlink(temporary.c_str());
    problem = failure;
    return false;
}

} // namespace Engine
