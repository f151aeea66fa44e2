#include "puzzle/progress/Preference.h"

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/UnreadableCopies.h"

using Engine::PlayerPrefs;

namespace {
struct Slot {
    std::unique_ptr<Preference> Instance;
};
std::unique_ptr<Preference>& instance() { return Engine::World::Current().Get<Slot>().Instance; }

// Skin 0 and theme 0 are always owned; an empty array would leave the player with nothing to show.
void Repair(std::vector<bool>& status) {
    if (status.empty()) status.assign(DataGame::STATUS_LENGTH, false);
    status[0] = true;
}
} // namespace

Preference& Preference::Instance() {
    std::unique_ptr<Preference>& slot = instance();
    if (!slot) slot.reset(new Preference());
    return *slot;
}

void Preference::ResetForTests() { instance().reset(); }

Preference::Preference() { Load(); }

void Preference::StartNewPlayer() {
    DataGame = ::DataGame{};
    Repair(DataGame.TubeStatus);
    Repair(DataGame.ThemeStatus);
    SaveData();
}

void Preference::Load() {
    if (!PlayerPrefs::HasKey(DATA)) {
        _isLoad = true;
        SaveData();
        return;
    }
    const std::string text = PlayerPrefs::GetString(DATA);
    std::string fault;
    std::vector<std::string> repairs;
    // Data loss either way, so it goes to the diagnostics log, which stays on when the game log is
    // off; the stored text is kept because the next save replaces it.
    if (std::optional<::DataGame> loaded = ::DataGame::FromXml(text, fault, repairs)) {
        DataGame = std::move(*loaded);
        if (!repairs.empty()) {
            const std::string kept = UnreadableCopies::Keep(text);
            for (const std::string& repair : repairs)
                Engine::Diagnostics::Error("saved progress: " + repair + " (stored text kept under \"" + kept + "\")");
        }
    } else {
        Engine::Diagnostics::Error(std::string("saved progress under \"") + DATA + "\" is unreadable (" + fault + "); kept it under \"" +
                                   UnreadableCopies::Keep(text) + "\" and started new progress");
    }
    Repair(DataGame.TubeStatus);
    Repair(DataGame.ThemeStatus);
    _isLoad = true;
}

void Preference::SaveData() {
    if (!_isLoad) return;
    PlayerPrefs::SetString(DATA, DataGame.ToXml());
}
