#pragma once
#include <memory>

#include "puzzle/progress/DataGame.h"

// Owns the live progress record and writes it, whole, to the player's key-value store under DATA.
// Nothing is saved except by SaveData(); the load step calls it only for a new player.
class Preference {
public:
    static constexpr const char* DATA = "tintrove";

    ::DataGame DataGame; // the live record; every part reads and changes it directly

    // The single instance; the first call creates it and runs the load step.
    static Preference& Instance();
    // Does nothing until the load step has finished.
    void SaveData();
    // The live record and the stored one become a new player's.
    void StartNewPlayer();

    // Tests only: drops the instance so the next Instance() loads again from the store. The
    // engine world owns it, so a new world starts without one.
    static void ResetForTests();

private:
    Preference();
    void Load();

    bool _isLoad = false;
};
