// The saved-record reader and the load step. Properties: reading never crashes; a record that
// reads writes a text that reads back to the same record; the load step keeps whatever it read
// and the record it saves reads back as the live one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/DataGame.h"
#include "puzzle/progress/Preference.h"

namespace {
void Require(bool holds) {
    if (!holds) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Diagnostics::SetSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string fault;
    std::vector<std::string> repairs;
    if (const auto read = DataGame::FromXml(text, fault, repairs)) {
        const std::string written = read->ToXml();
        const auto reread = DataGame::FromXml(written, fault, repairs);
        Require(reread && *reread == *read && reread->ToXml() == written);
    }

    Engine::World world; // the loaded record lives in it
    Engine::PlayerPrefs::OpenInMemory();
    Engine::PlayerPrefs::SetString(Preference::DATA, text);
    Preference& loaded = Preference::Instance();
    loaded.SaveData();
    const auto saved = DataGame::FromXml(Engine::PlayerPrefs::GetString(Preference::DATA), fault, repairs);
    Require(saved && *saved == loaded.DataGame);
    Require(loaded.DataGame.TubeStatus.size() >= 1 && loaded.DataGame.TubeStatus[0]);
    Require(loaded.DataGame.ThemeStatus.size() >= 1 && loaded.DataGame.ThemeStatus[0]);
    Engine::PlayerPrefs::Close();
    return 0;
}
