// Solver speed on the generated boards QA checks: 20 boards (seed 1) at each level, both modes, and
// on 20 uniformly shuffled 14-tube boards (seed 1; argument 0).
// Each iteration solves all 20; the counters give the per-board median and worst (the fastest
// run of each board), the peak table memory and the average solution length.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "puzzle/solver/EngineDraws.h"
#include "puzzle/solver/ShuffledBoards.h"
#include "puzzle/solver/Solver.h"

namespace {

constexpr int BOARDS = 20;
constexpr uint64_t SEED = 1;

// Level 0 stands for the shuffled set: its hand-made board is not worth timing.
std::vector<std::vector<Tube>> Boards(int level) {
    if (level == 0) return Solver::ShuffledBoards(BOARDS, SEED);
    Engine::Random::Seed(SEED);
    std::vector<std::vector<Tube>> boards;
    for (int i = 0; i < BOARDS; ++i) boards.push_back(GenerateLevel(level).ColorsData);
    return boards;
}

void BM_Solve(benchmark::State& state, Solver::Mode mode) {
    const std::vector<std::vector<Tube>> boards = Boards(static_cast<int>(state.range(0)));
    Solver::Options options;
    options.SearchMode = mode;
    std::vector<double> fastest(boards.size(), 1e9);
    double peakBytes = 0;
    double pours = 0;
    int solved = 0;
    for (auto _ : state) {
        pours = 0;
        solved = 0;
        for (std::size_t i = 0; i < boards.size(); ++i) {
            const Solver::Result result = Solver::Solve(boards[i], options);
            fastest[i] = std::min(fastest[i], result.Seconds);
            peakBytes = std::max(peakBytes, static_cast<double>(result.MemoryBytes));
            if (result.Status == Solver::Outcome::Solved) {
                pours += static_cast<double>(result.Pours.size());
                ++solved;
            }
        }
    }
    std::sort(fastest.begin(), fastest.end());
    state.counters["median_us"] = 1e6 * (fastest[BOARDS / 2 - 1] + fastest[BOARDS / 2]) / 2;
    state.counters["max_us"] = 1e6 * fastest.back();
    state.counters["peak_MiB"] = peakBytes / (1024.0 * 1024.0);
    state.counters["solved"] = solved;
    state.counters["avg_pours"] = solved > 0 ? pours / solved : 0;
}
void Levels(benchmark::internal::Benchmark* bench) {
    for (int level : {20, 60, 200, 1000, 0}) bench->Arg(level); // 0: shuffled boards, not a level
    bench->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_Solve, Fast, Solver::Mode::Fast)->Apply(Levels);
BENCHMARK_CAPTURE(BM_Solve, Shortest, Solver::Mode::Shortest)->Apply(Levels);

} // namespace

BENCHMARK_MAIN();
