#pragma once

namespace Engine {
class ScriptDriver;
}

// Script commands for reaching shop states quickly in tests:
//   coins N      sets the coin balance (a cheat: scripts only, never in the game's own menus)
void AddShopScriptCommands(Engine::ScriptDriver& driver);
