#include "app/DataDirClaim.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/store/PrivateFiles.h"

namespace {
std::string Octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// The default directory is the game's own, so it is made private; one the player named may be
// shared on purpose, so it is only warned about.
void CheckMode(const std::filesystem::path& dir, bool named) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) return;
    const std::string quoted = "\"" + dir.string() + "\"";
    if (named) {
        if (info.st_mode & (S_IWGRP | S_IWOTH))
            Engine::Diagnostics::Info("warning: the data directory " + quoted + " can be written by other users (mode " +
                                      Octal(info.st_mode) + "), who could change or replace the progress in it");
        return;
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) == 0) return;
    const mode_t own = info.st_mode & S_IRWXU;
    if (::chmod(dir.c_str(), own) == 0)
        Engine::Diagnostics::Info("the data directory " + quoted + " was mode " + Octal(info.st_mode) + "; it is now " +
                                  Octal(own));
}
} // namespace

DataDirClaim::DataDirClaim(const Options& options) {
    std::error_code error;
    Engine::CreatePrivateDirectory(options.DataDir, error);
    if (error) return; // the store says what is wrong with it, and keeps the run in memory
    _lock.emplace(options.DataDir);
    const std::string quoted = "\"" + options.DataDir.string() + "\"";
    if (_lock->Result() == Engine::DataDirLock::State::InUse) {
        std::fprintf(stderr, "tintrove: another game uses the data directory %s; close it, or pass another --data-dir\n",
                     quoted.c_str());
        return;
    }
    if (_lock->Result() == Engine::DataDirLock::State::Unavailable)
        Engine::Diagnostics::Error("cannot lock the data directory " + quoted + " (" + _lock->Problem() +
                                   "); a second game on it would not be stopped");
    CheckMode(options.DataDir, options.DataDirNamed);
}

bool DataDirClaim::Refused() const { return _lock && _lock->Result() == Engine::DataDirLock::State::InUse; }
