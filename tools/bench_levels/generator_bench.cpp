// Level generation: its cost grows with the level. BM_BareDraws makes the same number of draws
// from the same source and nothing else, the floor of a generator whose boards depend on them.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the median.
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "puzzle/solver/EngineDraws.h"

namespace {

constexpr uint64_t SEED = 1;

struct CountedDraws {
    Engine::RandomStream Stream;
    long long Count = 0;
    int Range(int minInclusive, int maxExclusive) {
        ++Count;
        return Stream.Range(minInclusive, maxExclusive);
    }
};

long long DrawsOfLevel(int level) {
    Engine::Random::Seed(SEED);
    CountedDraws draws{Engine::Random::Fork()};
    LevelGenerator::Generate(level, draws);
    return draws.Count;
}

// Every iteration makes the same board: the one the bare draws are counted on.
void BM_GetLevelInfo(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Engine::Random::Seed(SEED);
        benchmark::DoNotOptimize(GenerateLevel(level));
    }
}

void BM_BareDraws(benchmark::State& state) {
    const long long count = DrawsOfLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Engine::Random::Seed(SEED);
        Engine::RandomStream draws = Engine::Random::Fork();
        int sum = 0;
        for (long long i = 0; i < count; ++i) sum += draws.Range(0, 2);
        benchmark::DoNotOptimize(sum);
        Engine::Random::Resume(draws);
    }
    state.counters["draws"] = static_cast<double>(count);
}

void Levels(benchmark::internal::Benchmark* bench) {
    for (int level : {5, 100, 1000, 5000}) bench->Arg(level);
    bench->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_GetLevelInfo)->Apply(Levels);
BENCHMARK(BM_BareDraws)->Apply(Levels);

} // namespace

BENCHMARK_MAIN();
