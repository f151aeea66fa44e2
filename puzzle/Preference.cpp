#include "puzzle/Preference.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

using Engine::PlayerPrefs;

namespace {
std::unique_ptr<Preference> instance;

// Skin 0 and theme 0 are always owned; an empty array would leave the player with nothing to show.
void Repair(std::vector<bool>& status) {
    if (status.empty()) status.assign(DataGame::STATUS_LENGTH, false);
    status[0] = true;
}
} // namespace

Preference& Preference::Instance() {
    if (!instance) instance.reset(new Preference());
    return *instance;
}

void Preference::ResetForTests() { instance.reset(); }

Preference::Preference() { Load(); }

void Preference::Load() {
    if (!PlayerPrefs::HasKey(DATA)) {
        _isLoad = true;
        SaveData();
        return;
    }
    const std::string text = PlayerPrefs::GetString(DATA);
    std::string fault;
    if (std::optional<::DataGame> loaded = ::DataGame::FromXml(text, fault)) {
        DataGame = std::move(*loaded);
    } else {
        // Data loss, so it goes to the diagnostics log, which stays on when the game log is off.
        PlayerPrefs::SetString(UNREADABLE_DATA, text);
        Engine::Diagnostics::Error(std::string("saved progress under \"") + DATA + "\" is unreadable (" + fault +
                                   "); kept it under \"" + UNREADABLE_DATA + "\" and started new progress");
    }
    Repair(DataGame.TubeStatus);
    Repair(DataGame.ThemeStatus);
    _isLoad = true;
}

void Preference::SaveData() {
    if (!_isLoad) return;
    PlayerPrefs::SetString(DATA, DataGame.ToXml());
}
