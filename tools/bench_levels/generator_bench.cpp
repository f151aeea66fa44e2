// Level generation runs inside the frame that starts a level; its cost grows with the level.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the median.
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "puzzle/solver/EngineDraws.h"

namespace {

void BM_GetLevelInfo(benchmark::State& state) {
    Engine::Random::Seed(1);
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(LevelGenerator::Generate(level, EngineDraws()));
}
BENCHMARK(BM_GetLevelInfo)->Arg(5)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
