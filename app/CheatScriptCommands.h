#pragma once

namespace Engine {
class ScriptDriver;
}

// Script commands that set saved values directly, for reaching states quickly in tests:
//   coins N      sets the coin balance
//   undos N      sets the undo count (0 brings the rewarded undo)
// Cheats: built only where TINTROVE_CHEATS allows (never in a Release build) and never in the
// game's own menus.
void AddCheatScriptCommands(Engine::ScriptDriver& driver);
