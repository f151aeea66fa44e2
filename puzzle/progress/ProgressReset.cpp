/*
 * Swaps saved progress for a new player's and back, keeping a copy before each overwrite. Reset
 * goes through Preference and changes the live record; Restore changes the store alone, so
 * Preference::ReadStored has to run before the next SaveData, or the live record overwrites what
 * was restored.
 */
#include "puzzle/progress/ProgressReset.h"

#include <algorithm>

#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/KeptCopies.h"
#include "puzzle/progress/Preference.h"

using Engine::PlayerPrefs;

namespace {
struct Listeners {
    std::vector<std::function<void()>> List;
};

KeptCopies Copies() { return {ProgressReset::PREFIX, ProgressReset::LIMIT}; }
} // namespace

void ProgressReset::AddListener(std::function<void()> listener) {
    Engine::World::Current().Get<Listeners>().List.push_back(std::move(listener));
}

std::string ProgressReset::Reset() {
    Preference& progress = Preference::Instance();
    // The copy comes first, because StartNewPlayer overwrites the record it is made from; the
    // listeners come last and find the new player's.
    const std::string key = Copies().Keep(progress.DataGame.ToXml());
    progress.StartNewPlayer();
    for (const auto& listener : Engine::World::Current().Get<Listeners>().List) listener();
    return key;
}

std::vector<std::string> ProgressReset::Keys() { return Copies().Keys(); }

std::optional<std::string> ProgressReset::Restore(const std::optional<std::string>& key, std::string& why) {
    const std::vector<std::string> keys = Keys();
    if (keys.empty()) {
        why = "no reset progress is kept";
        return std::nullopt;
    }
    const std::string chosen = key.value_or(keys.front());
    if (std::find(keys.begin(), keys.end(), chosen) == keys.end()) {
        why = "no reset progress is kept under \"" + chosen + "\"";
        return std::nullopt;
    }
    // Read before Keep runs below: with three copies kept, a fourth pushes out the oldest, which
    // may be the chosen one.
    const std::string text = PlayerPrefs::GetString(chosen);
    std::string fault;
    std::vector<std::string> repairs;
    // Parsed only as a test; the text is stored as it stands, and its repairs are made when it is
    // loaded.
    if (!DataGame::FromXml(text, fault, repairs)) {
        why = "the progress under \"" + chosen + "\" is unreadable (" + fault + ")";
        return std::nullopt;
    }
    if (PlayerPrefs::HasKey(Preference::DATA)) Copies().Keep(PlayerPrefs::GetString(Preference::DATA));
    PlayerPrefs::SetString(Preference::DATA, text);
    return chosen;
}
