/*
 * Registers script commands that each write one number into the saved game data. Both go through
 * one helper, which pairs a check, returning an error text or an empty string, with an action that
 * parses the count again and stores it.
 */
#include "app/CheatScriptCommands.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/script/ScriptDriver.h"
#include "puzzle/progress/Preference.h"
#include "puzzle/UIPlay.h"

namespace {
bool ParseCount(const std::string& text, std::int32_t& count) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), count);
    // Parsing stops at the first character that does not fit, so "12x" fails the end-pointer test,
    // "2147483648" the error code and "-1" the sign test.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && count >= 0;
}

// A command taking one count from 0 to 2^31-1 that `apply` stores.
void AddCountCommand(Engine::ScriptDriver& driver, const std::string& name, const std::string& what,
                     void (*apply)(std::int32_t)) {
    // The lambdas capture copies, since the string references may be to temporaries gone once this
    // returns.
    driver.AddCommand(name, {[name, what](const std::vector<std::string>& args) -> std::string {
                                 std::int32_t count = 0;
                                 if (args.size() != 1 || !ParseCount(args[0], count)) return name + " takes " + what + " from 0 to 2147483647";
                                 return "";
                             },
                             [apply](const std::vector<std::string>& args) -> std::string {
                                 std::int32_t count = 0;
                                 ParseCount(args[0], count);
                                 apply(count);
                                 return "";
                             }});
}
} // namespace

void AddCheatScriptCommands(Engine::ScriptDriver& driver) {
    AddCountCommand(driver, "coins", "a balance", [](std::int32_t coins) { Preference::Instance().DataGame.Coin = coins; });
    AddCountCommand(driver, "undos", "a count", [](std::int32_t undos) {
        Preference::Instance().DataGame.NumUndo = undos;
        // Without a UIPlay object in the scene, just the saved number changes.
        if (auto* hud = Engine::SceneManager::FindObjectOfType<UIPlay>()) hud->ShowUndoCount();
    });
}
