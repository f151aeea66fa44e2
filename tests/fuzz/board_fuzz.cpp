// The board reader and both solver modes, with and without the extra tube. Properties, on every
// board the reader accepts (colours need not have four layers each): reading and solving never
// crash; the fast search never needs fewer pours than the shortest one; and where a plain
// breadth-first search finishes in its budget, both modes agree with it on whether the board can
// be won, and the shortest one on how many pours it takes.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "puzzle/solver/BoardFile.h"
#include "puzzle/solver/Solver.h"
#include "support/BreadthFirst.h"

namespace {
constexpr std::size_t MAX_BOARDS = 4;
constexpr std::size_t ORACLE_BOARDS = 20000;

Solver::Result Solve(const std::vector<Tube>& board, Solver::Mode mode, bool extraTube) {
    Solver::Options options;
    options.SearchMode = mode;
    options.ExtraTube = extraTube;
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
        std::set<int> colours;
        for (const Tube& tube : board)
            for (int layer : tube)
                if (layer != TubeRules::EMPTY) colours.insert(layer);
        for (const bool extraTube : {false, true}) {
            const Solver::Result fast = Solve(board, Solver::Mode::Fast, extraTube);
            const Solver::Result shortest = Solve(board, Solver::Mode::Shortest, extraTube);
            if (fast.Status == Solver::Outcome::Solved && shortest.Status == Solver::Outcome::Solved &&
                fast.Pours.size() < shortest.Pours.size())
                std::abort();
            std::vector<Tube> oracleBoard = board;
            if (extraTube) oracleBoard.push_back({TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY});
            const std::optional<int> oracle = BreadthFirstPours(oracleBoard, static_cast<int>(colours.size()), ORACLE_BOARDS);
            if (!oracle) continue;
            for (const Solver::Result* result : {&fast, &shortest})
                if (result->Status != Solver::Outcome::GaveUp && (result->Status == Solver::Outcome::Solved) != (*oracle >= 0))
                    std::abort();
            if (shortest.Status == Solver::Outcome::Solved && static_cast<int>(shortest.Pours.size()) != *oracle) std::abort();
        }
    }
    return 0;
}
