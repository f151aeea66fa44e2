#pragma once

namespace Engine {
class ScriptDriver;
}

// Script commands for the services:
//   push-day FILE               hands the file's text to the push scheduler, as the remote
//                               configuration will ("push_day")
//   friend-info                 asks the root's login helper for the player's profile, logging
//                               in first when needed; its callback is recorded as "friend-info"
//   login accept|cancel|error   answers the login dialog on screen
void AddServiceScriptCommands(Engine::ScriptDriver& driver);
