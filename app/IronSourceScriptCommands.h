#pragma once

namespace Engine {
class ScriptDriver;
}

// Script commands for trying the direct IronSource module by hand, which nothing in the game places:
//   ironsource-module place          places it, with the root's analytics component, on an object
//                                    that outlives every scene
//   ironsource-module interstitial   asks it to show one (or rewarded); the callback is recorded as
//   ironsource-module rewarded       "ironsource-module-callback" with the kind
//   ironsource-module load-banner|show-banner|hide-banner
void AddIronSourceScriptCommands(Engine::ScriptDriver& driver);
