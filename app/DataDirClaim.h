#pragma once
#include <optional>

#include "app/Options.h"
#include "engine/store/DataDirLock.h"

// The desktop game's claim on its data directory, made before the store opens and kept until the
// process ends: the directory exists and is the player's own, and no other game uses it. Two games
// on one directory would each save over the other's progress.
class DataDirClaim {
public:
    // The exit status of a run refused because another game uses its data directory (sysexits'
    // EX_TEMPFAIL: it may run once the other has ended).
    static constexpr int IN_USE_EXIT_STATUS = 75;

    // Writes one line when the run must not go on, or when the directory cannot be locked.
    explicit DataDirClaim(const Options& options);
    bool Refused() const;

private:
    std::optional<Engine::DataDirLock> _lock; // none when the directory cannot be made
};
