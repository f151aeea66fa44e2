#pragma once

namespace Engine {

// The frame loop, in the one order every system relies on:
//   time -> canvas sizes -> starts -> input -> routines -> per-frame hooks -> tweens
//   -> late per-frame hooks -> end-of-frame routines -> deferred destroys -> scene switch.
// Drawing follows Frame(), done by the platform. Objects created during a frame start on the next.
class Runtime {
public:
    static void Frame(float unscaledSeconds);
    static void Pause(bool paused); // the application went to the background (true) or came back
    static void Quit();             // normal quit: quit hooks, then the caller ends the process
    static bool QuitRequested() { return _quitRequested; }
    static void RequestQuit() { _quitRequested = true; }
    // Tears everything down (tests, tools).
    static void Reset();

private:
    static inline bool _quitRequested = false;
};

} // namespace Engine
