#pragma once

namespace Engine {
class ScriptDriver;
}

// Script commands of the demo ad service:
//   ad-fill UNIT always|never|P  how the unit (an ad unit id or a placement; * for all) fills from now on
//   ad-close     the player closes the full-screen ad on screen (a rewarded video closed early pays nothing)
//   ad-skip      the player skips the video on screen: it ends unrewarded
//   ad-complete  the full-screen ad on screen is watched to the end: a rewarded video pays, then it closes
//   ad-reward-after-close S|off  an earned reward is told S seconds after the close from now on (or before it)
void AddAdScriptCommands(Engine::ScriptDriver& driver);
