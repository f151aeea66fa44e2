#pragma once
#include "app/AdScriptCommands.h"
#include "app/ConsentScriptCommands.h"
#include "app/IronSourceScriptCommands.h"
#include "app/ServiceScriptCommands.h"
#include "engine/script/ScriptDriver.h"
#if TINTROVE_CHEATS
#include "app/CheatScriptCommands.h"
#endif

// The app's own command groups, in the one order the game and its script fuzzer both add them.
inline void AddAppScriptCommands(Engine::ScriptDriver& driver) {
#if TINTROVE_CHEATS
    AddCheatScriptCommands(driver);
#endif
    AddServiceScriptCommands(driver);
    AddAdScriptCommands(driver);
    AddIronSourceScriptCommands(driver);
    AddConsentScriptCommands(driver);
}
