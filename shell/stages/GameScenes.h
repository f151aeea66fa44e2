#pragma once

// Registers the game's three scenes, "Load", "Main" and "Play", with the engine.
void RegisterGameScenes();
