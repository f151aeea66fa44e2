#include "app/DataDirClaim.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/store/PrivateFiles.h"

DataDirClaim::DataDirClaim(const Options& options) {
    std::error_code error;
    Engine::CreatePrivateDirectory(options.DataDir, error);
    if (error) return; // the store says what is wrong with it, and keeps the run in memory
    _lock.emplace(options.DataDir);
    const std::string quoted = "\"" + options.DataDir.string() + "\"";
    if (_lock->Result() == Engine::DataDirLock::State::InUse)
        std::fprintf(stderr, "tintrove: another game uses the data directory %s; close it, or pass another --data-dir\n",
                     quoted.c_str());
    else if (_lock->Result() == Engine::DataDirLock::State::Unavailable)
        Engine::Diagnostics::Error("cannot lock the data directory " + quoted + " (" + _lock->Problem() +
                                   "); a second game on it would not be stopped");
}

bool DataDirClaim::Refused() const { return _lock && _lock->Result() == Engine::DataDirLock::State::InUse; }
