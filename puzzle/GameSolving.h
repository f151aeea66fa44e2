#pragma once

// Installs this solver as the one the play stage asks (BoardSolving).
namespace Solver {
// Without threads the searches run inside a frame and get a frame's budget; on a worker they
// may take longer.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr double GAME_SEARCH_SECONDS = 0.001;
#else
constexpr double GAME_SEARCH_SECONDS = 0.25;
#endif
void InstallForGame();
} // namespace Solver
