/*
 * Registers a script command that overwrites the player's coin balance, as a checking function and
 * a function that acts.
 */
#include "app/ShopScriptCommands.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/script/ScriptDriver.h"
#include "puzzle/Preference.h"

namespace {
// The number must fill the whole text: 12x stops at the x and fails. A refused -5 is still written
// to coins.
bool ParseCoins(const std::string& text, std::int32_t& coins) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), coins);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && coins >= 0;
}
} // namespace

void AddShopScriptCommands(Engine::ScriptDriver& driver) {
    driver.AddCommand("coins", {[](const std::vector<std::string>& args) -> std::string {
                                    std::int32_t coins = 0;
                                    if (args.size() != 1 || !ParseCoins(args[0], coins)) return "coins takes a balance from 0 to 2147483647";
                                    return "";
                                },
                                [](const std::vector<std::string>& args) -> std::string {
                                    // Writes straight into the live balance, relying on the check
                                    // above having accepted these arguments.
                                    ParseCoins(args[0], Preference::Instance().DataGame.Coin);
                                    return "";
                                }});
}
