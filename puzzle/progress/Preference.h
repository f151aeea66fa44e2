#pragma once
#include <cstdint>
#include <memory>

#include "puzzle/progress/DataGame.h"

// Owns the live progress record and writes it, whole, to the player's key-value store under DATA.
// Nothing is saved except by SaveData(); the load step calls it only for a new player.
// Beside it, WRITER holds the number of the build that saved it last: a record a newer build saved
// may hold what an older one would drop, so an older build only reads it.
class Preference {
public:
    static constexpr const char* DATA = "tintrove";
    static constexpr const char* WRITER = "tintrove.build";

    // This program's build number (a newer build has a larger one), set before the first
    // Instance(). 0, a build without a number, writes no WRITER of its own.
    static void SetBuild(int64_t build);

    ::DataGame DataGame; // the live record; every part reads and changes it directly

    // The single instance; the first call creates it and runs the load step.
    static Preference& Instance();
    // Does nothing until the load step has finished.
    void SaveData();
    // The live record and the stored one become a new player's.
    void StartNewPlayer();
    // The live record becomes the stored one, read again: something replaced it in the store
    // while the game ran (an imported document).
    void ReadStored();

    // Tests only: drops the instance so the next Instance() loads again from the store. The
    // engine world owns it, so a new world starts without one.
    static void ResetForTests();

private:
    Preference();
    void Load();

    bool _isLoad = false;
    bool _readOnly = false; // a newer build wrote the record
};
