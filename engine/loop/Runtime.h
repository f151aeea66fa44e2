#pragma once

namespace Engine {

// The frame loop, in the one order every system relies on:
//   time -> main-thread queue -> timers -> canvas sizes -> starts -> input -> routines
//   -> per-frame hooks -> tweens -> late per-frame hooks -> end-of-frame routines
//   -> deferred destroys -> scene switch.
// What other threads posted, and worker completions, run at the main-thread queue; whatever is
// posted after that point runs in the next frame. Drawing follows Frame(), done by the platform.
// Objects created during a frame start on the next. The state it runs on belongs to World.
class Runtime {
public:
    static void Frame(float unscaledSeconds);
    static void Pause(bool paused); // the application went to the background (true) or came back
    static void Quit();             // normal quit: quit hooks, then the caller tears the world down
    // A quit asked for from outside the frame loop (a signal handler may call RequestQuit); long
    // work checks it between its steps so the run can end with the normal quit save. It lasts
    // until the world is torn down; with no world, none is asked for.
    static bool QuitRequested();
    static void RequestQuit();
};

} // namespace Engine
