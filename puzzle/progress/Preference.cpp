#include "puzzle/progress/Preference.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/UnreadableCopies.h"

using Engine::PlayerPrefs;

namespace {
struct Slot {
    std::unique_ptr<Preference> Instance;
};
int64_t thisBuild = 0;

// The build that saved the record last; 0 when none is stored, or the stored text is no number.
int64_t StoredWriter() {
    const std::string text = PlayerPrefs::GetString(Preference::WRITER);
    if (text.empty()) return 0;
    int64_t build = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), build);
    if (fault == std::errc() && end == text.data() + text.size() && build >= 0) return build;
    Engine::Diagnostics::Error(std::string("the build number under \"") + Preference::WRITER + "\" is unreadable (\"" + text +
                               "\"); taken as none");
    return 0;
}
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

void Preference::SetBuild(int64_t build) { thisBuild = build; }

Preference::Preference() { Load(); }

void Preference::StartNewPlayer() {
    DataGame = ::DataGame{};
    Repair(DataGame.TubeStatus);
    Repair(DataGame.ThemeStatus);
    SaveData();
}

void Preference::ReadStored() {
    DataGame = ::DataGame{};
    _readOnly = false;
    Load();
}

void Preference::Load() {
    if (const int64_t writer = StoredWriter(); writer > thisBuild) {
        _readOnly = true;
        Engine::Diagnostics::Error("saved progress was written by a newer build (" + std::to_string(writer) + ") than this one (" +
                                   std::to_string(thisBuild) + "): it is read, and this build saves none of its own");
    }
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
    if (!_isLoad || _readOnly) return;
    PlayerPrefs::SetString(DATA, DataGame.ToXml());
    if (thisBuild > 0) PlayerPrefs::SetString(WRITER, std::to_string(thisBuild));
}
