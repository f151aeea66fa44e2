// The board reader and both solver modes. Properties: reading and solving never crash; on boards
// the game can show (every colour in exactly four layers), the fast search calls a board unsolvable
// only when the shortest search does too, and never needs fewer pours than the shortest one.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "puzzle/solver/BoardFile.h"
#include "puzzle/solver/Solver.h"

namespace {
constexpr std::size_t MAX_BOARDS = 4;

Solver::Result Solve(const std::vector<Tube>& board, Solver::Mode mode) {
    Solver::Options options;
    options.SearchMode = mode;
    options.TimeLimitSeconds = 0.2;
    options.MemoryLimitBytes = std::size_t{32} << 20;
    return Solver::Solve(board, options);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Diagnostics::SetSink([](const std::string&) {}),
                               Engine::Debug::SetSink([](Engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const Solver::BoardFile file = Solver::ReadBoards(in);
    for (std::size_t i = 0; i < file.Boards.size() && i < MAX_BOARDS; ++i) {
        const auto& board = file.Boards[i];
        if (!Solver::BoardProblem(board).empty()) continue;
        const Solver::Result fast = Solve(board, Solver::Mode::Fast);
        const Solver::Result shortest = Solve(board, Solver::Mode::Shortest);
        if (fast.Status == Solver::Outcome::Unsolvable && shortest.Status == Solver::Outcome::Solved) std::abort();
        if (fast.Status == Solver::Outcome::Solved && shortest.Status == Solver::Outcome::Solved &&
            fast.Pours.size() < shortest.Pours.size())
            std::abort();
    }
    return 0;
}
