#pragma once

namespace Engine {
class ScriptDriver;
}

// consent ads personalised|limited and consent usage yes|no: the player's answers to the consent
// dialog's two questions, given as the dialog (or the settings, once it is gone) takes them.
void AddConsentScriptCommands(Engine::ScriptDriver& driver);
