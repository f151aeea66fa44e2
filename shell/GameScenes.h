#pragma once

// Registers the game's three scenes, "Load", "Main" and "Play", with the engine.
void RegisterGameScenes();

// The play scene's content; built by the puzzle layer.
void BuildPlayScene();
