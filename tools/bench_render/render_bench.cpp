// Draws a play screen's worth of widgets on the software renderer at 540 x 960.
//   render_bench [--png=out.png] [google benchmark flags]
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "BenchScene.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"

namespace {
constexpr int WIDTH = 540, HEIGHT = 960;

struct Stage {
    Stage() {
        auto platform = std::make_unique<Engine::HeadlessPlatform>();
        platform->Screen = {float(WIDTH), float(HEIGHT)};
        Engine::Platform::Install(std::move(platform));
        BuildBenchScene();
        Draw.Draw(); // rasterise everything once, as the first frame of a level does
    }
    // The body of a destructor runs before members are destroyed, so the runtime is reset while
    // the renderer and its target still exist.
    ~Stage() { Engine::Runtime::Reset(); }
    // Members are built in the order they are declared, and before the constructor body. Target
    // must stay above Draw, which takes its handle.
    Engine::Offscreen Target{WIDTH, HEIGHT};
    Engine::Renderer Draw{Target.Handle()};
};

// Redraws a scene that does not change between iterations, which leaves out the cost of the
// runtime's frame that BM_FullFrame adds.
void BM_Draw(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) stage.Draw.Draw();
}

void BM_FullFrame(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        Engine::Runtime::Frame(1.0f / 60.0f);
        stage.Draw.Draw();
    }
}

BENCHMARK(BM_Draw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // Handled before the benchmark library sees the arguments. The first match saves the frame
        // already drawn by Stage and exits without measuring; adding 6 skips the prefix to reach
        // the path.
        if (std::strncmp(argv[i], "--png=", 6) != 0) continue;
        Stage stage;
        return stage.Target.SavePng(argv[i] + 6) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
