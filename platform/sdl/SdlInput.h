#pragma once
#include <SDL.h>

#include <functional>

#include "engine/core/Math.h"

namespace Engine {

// Turns SDL events into the engine's pointer queue and pause calls. Coordinates go to output
// pixels (the screen size the game sees) before they become world positions. Touches that SDL
// also reports as mouse events, and the reverse, are taken once.
class SdlInput {
public:
    std::function<void()> OnBack; // Escape or the Android back key

    // False when the application should quit (the window was closed).
    bool Handle(const SDL_Event& event, Vector2 windowSize, Vector2 outputSize);
    bool Paused() const { return _paused; }

private:
    void HandleWindow(const SDL_WindowEvent& event);
    void UpdatePause();

    bool _minimised = false;
    bool _unfocused = false;
    bool _inBackground = false;
    bool _paused = false;
};

} // namespace Engine
