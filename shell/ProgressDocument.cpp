/*
 * Turns the saved record and the player's switches into one JSON text and back. Import reads each
 * part into local variables and writes to the store only after the last check, so a refused
 * document changes nothing there. A field added to Export needs its own check in Import, and a
 * change of layout needs a new VERSION, since Import takes only an equal one.
 */
#include "shell/ProgressDocument.h"

#include <nlohmann/json.hpp>

#include "engine/store/PlayerPrefs.h"
#include "puzzle/colours/ColourSymbols.h"
#include "puzzle/progress/Consent.h"
#include "puzzle/progress/DataGame.h"
#include "puzzle/progress/Preference.h"
#include "services/NotificationSwitch.h"

using Engine::PlayerPrefs;
using Json = nlohmann::json;

namespace {
// An unanswered question is null.
Json Answer(const std::string& key) { return PlayerPrefs::HasKey(key) ? Json(PlayerPrefs::GetString(key)) : Json(nullptr); }

// The answer under `name`, checked against its two values; nullopt inside: unanswered.
bool ReadAnswer(const Json& settings, const char* name, const std::string& first, const std::string& second,
                std::optional<std::string>& answer, std::string& why) {
    // A missing name counts as unanswered, like null, and leaves `answer` empty.
    auto found = settings.find(name);
    if (found == settings.end() || found->is_null()) return true;
    if (found->is_string() && (*found == first || *found == second)) {
        answer = found->get<std::string>();
        return true;
    }
    why = std::string("settings.") + name + " is not \"" + first + "\", \"" + second + "\" or null";
    return false;
}

// Unlike an answer, a flag has no unanswered state, so a missing one is a fault.
bool ReadFlag(const Json& settings, const char* name, bool& flag, std::string& why) {
    auto found = settings.find(name);
    if (found == settings.end() || !found->is_boolean()) {
        why = std::string("settings.") + name + " is not true or false";
        return false;
    }
    flag = found->get<bool>();
    return true;
}
} // namespace

std::string ProgressDocument::Export() {
    return Json{{"format", FORMAT},
                {"version", VERSION},
                {"record", Preference::Instance().DataGame.ToXml()},
                {"settings",
                 {{"colourSymbols", ColourSymbols::IsOn()},
                  {"notifications", Sloshkit::NotificationSwitch::IsOn()},
                  {"consentAds", Answer(Consent::ADS_KEY)},
                  {"consentUsage", Answer(Consent::USAGE_KEY)}}}}
        .dump(2);
}

bool ProgressDocument::Import(const std::string& text, std::string& why) {
    // With exceptions off, bad syntax gives a discarded value, which is no object and so fails the
    // next test.
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_object()) {
        why = "it is not a JSON object";
        return false;
    }
    if (document.value("format", std::string()) != FORMAT || !document.contains("version") || document["version"] != VERSION) {
        why = std::string("it is not a \"") + FORMAT + "\" document of version " + std::to_string(VERSION);
        return false;
    }
    // The key is tested first because operator[] on a const Json must not be given a missing one.
    if (!document.contains("record") || !document["record"].is_string()) {
        why = "record is not a text";
        return false;
    }
    const std::string record = document["record"].get<std::string>();
    std::string fault;
    std::vector<std::string> repairs;
    if (!DataGame::FromXml(record, fault, repairs)) {
        why = "record is unreadable (" + fault + ")";
        return false;
    }
    // A record that could be read only with repairs is refused too, so a damaged one does not
    // replace the player's own.
    if (!repairs.empty()) {
        why = "record is damaged (" + repairs.front() + ")";
        return false;
    }
    if (!document.contains("settings") || !document["settings"].is_object()) {
        why = "settings is not an object";
        return false;
    }
    const Json& settings = document["settings"];
    // These starting values never reach the store: ReadFlag sets both or the import ends.
    bool symbols = false, notifications = true;
    std::optional<std::string> ads, usage;
    if (!ReadFlag(settings, "colourSymbols", symbols, why) || !ReadFlag(settings, "notifications", notifications, why) ||
        !ReadAnswer(settings, "consentAds", Consent::PERSONALISED, Consent::LIMITED, ads, why) ||
        !ReadAnswer(settings, "consentUsage", Consent::YES, Consent::NO, usage, why))
        return false;

    // No check may come after this line, or a failure would leave the store half changed.
    PlayerPrefs::SetString(Preference::DATA, record);
    ColourSymbols::Set(symbols);
    Sloshkit::NotificationSwitch::Set(notifications);
    // An unanswered question removes its key, so an older answer on this device does not outlive
    // the import and Answer exports null again.
    for (const auto& [key, answer] : {std::pair{Consent::ADS_KEY, ads}, std::pair{Consent::USAGE_KEY, usage}}) {
        if (answer) PlayerPrefs::SetString(key, *answer);
        else PlayerPrefs::DeleteKey(key);
    }
    return true;
}
