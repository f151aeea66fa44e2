#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// One game per data directory: an advisory lock on `<dataDir>/game.lock`, held while this object
// lives. The kernel drops it when the process ends, however it ends, so a killed game leaves no
// stale lock behind. Each lock opens the file anew, so two in one process exclude each other as
// two processes do.
class DataDirLock {
public:
    static constexpr const char* FILE_NAME = "game.lock";

    enum class State {
        Held,        // this object holds the lock
        InUse,       // another game holds it
        Unavailable, // no lock could be taken (`Problem` says why); nothing is held
    };

    // Takes the lock without waiting. The directory must exist.
    explicit DataDirLock(const std::filesystem::path& dataDir);
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    State Result() const { return _state; }
    const std::string& Problem() const { return _problem; }

private:
    State _state = State::Unavailable;
    int _fd = -1; // open only while held
    std::string _problem;
};

} // namespace Engine
