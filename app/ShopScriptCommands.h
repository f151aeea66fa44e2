#pragma once

namespace Engine {
class ScriptDriver;
}

// Script commands for reaching shop states quickly in tests:
//   coins N      sets the coin balance
// Cheats: built only where TINTROVE_CHEATS allows (never in a Release build) and never in the
// game's own menus.
void AddShopScriptCommands(Engine::ScriptDriver& driver);
