#pragma once
#include "engine/scene/Prefab.h"

// The code-built templates of the shell's dialogs, for DialogManager's template fields.
namespace DialogTemplates {
Engine::Prefab Load();
Engine::Prefab Option();
Engine::Prefab Setting();
Engine::Prefab Consent();
Engine::Prefab Shop(); // built in shell/shop
} // namespace DialogTemplates
