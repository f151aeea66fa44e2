// Draws a play screen's worth of widgets on the software renderer, at 540 x 960 and 1080 x 1920,
// next to the floor for the same pixels: one opaque full-screen copy plus the frame's blended area
// copied through SDL's own routines.
//   render_bench [--png=out.png] [google benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "BenchScene.h"
#include "engine/platform/Platform.h"
#include "engine/loop/Runtime.h"
#include "engine/runtime/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlHandles.h"

namespace {
constexpr int FRAMES_PER_POUR = 60;

using Keeping = Engine::Renderer::Keeping;

struct Stage {
    Stage(int width, int height, Keeping keeping = Keeping::Auto)
        : Target(Install(width, height)), Draw(Target.Handle(), keeping) {
        Draw.Draw(); // rasterise everything once, as the first frame of a level does
    }
    Engine::World World; // first, so it is torn down last and exists before Install
    static Engine::Offscreen Install(int width, int height) {
        auto platform = std::make_unique<Engine::HeadlessPlatform>();
        platform->Screen = {float(width), float(height)};
        Engine::Platform::Install(std::move(platform));
        return Engine::Offscreen(width, height);
    }
    Engine::Offscreen Target;
    BenchScene Scene;
    Engine::Renderer Draw;
};

void BM_Draw(benchmark::State& state) {
    Stage stage(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) stage.Draw.Draw();
}

// What a frame loop pays to learn that nothing on screen changed: recording and comparing.
void BM_RecordUnchanged(benchmark::State& state) {
    Stage stage(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(stage.Draw.Record());
}

// A frame of a pour: the engine's frame, then drawing with the tilted tube and two layers moved.
// The third argument keeps the last picture: 1 as the renderer chooses (in the target, here),
// 0 not at all (every frame drawn whole), 2 in a texture copied out whole (as on a GPU).
void BM_PourFrame(benchmark::State& state) {
    const Keeping keeping[] = {Keeping::Nothing, Keeping::Auto, Keeping::InTexture};
    Stage stage(int(state.range(0)), int(state.range(1)), keeping[state.range(2)]);
    int frame = 0;
    for (auto _ : state) {
        stage.Scene.PosePour(float(frame++ % FRAMES_PER_POUR) / FRAMES_PER_POUR);
        Engine::Runtime::Frame(1.0f / 60.0f);
        stage.Draw.Draw();
    }
    state.counters["turned_pictures"] = double(stage.Draw.TurnedPictureCount());
}

Engine::TexturePtr FilledTexture(SDL_Renderer* renderer, int width, int height, Uint32 argb, SDL_BlendMode blend) {
    Engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(surface.get(), nullptr, argb);
    Engine::TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    SDL_SetTextureBlendMode(texture.get(), blend);
    return texture;
}

// The floor: what SDL's copy routines need for the pixels a pour frame must write at least.
void BM_Floor(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    Stage stage(width, height, Keeping::Nothing);
    stage.Scene.PosePour(0.5f);
    // The pixels as drawn straight to the screen: the tilted tube's blended area as turned geometry.
    stage.Draw.Turned = Engine::Renderer::TurnedDrawing::Geometry;
    stage.Draw.Record();
    const double blended = stage.Draw.BlendedArea();
    SDL_Renderer* renderer = stage.Target.Handle();
    Engine::TexturePtr opaque = FilledTexture(renderer, width, height, 0xff336699u, SDL_BLENDMODE_NONE);
    Engine::TexturePtr glass = FilledTexture(renderer, width, height, 0x80cc8844u, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderCopy(renderer, opaque.get(), nullptr, nullptr);
        for (double left = blended; left >= 1; left -= width * double(height)) {
            const int rows = std::min(height, int(left / width));
            const SDL_Rect rect{0, 0, width, std::max(rows, 1)};
            SDL_RenderCopy(renderer, glass.get(), &rect, &rect);
        }
        SDL_RenderFlush(renderer);
    }
    state.counters["blended_screens"] = blended / (width * double(height));
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
}
void SizesAndKeeping(benchmark::internal::Benchmark* bench) {
    for (int keep : {1, 0, 2}) bench->Args({540, 960, keep})->Args({1080, 1920, keep});
    bench->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Draw)->Apply(Sizes);
BENCHMARK(BM_RecordUnchanged)->Apply(Sizes);
BENCHMARK(BM_PourFrame)->Apply(SizesAndKeeping);
BENCHMARK(BM_Floor)->Apply(Sizes);
} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--png=", 6) != 0) continue;
        Stage stage(540, 960);
        const std::string problem = stage.Target.SavePng(argv[i] + 6);
        if (!problem.empty()) std::fprintf(stderr, "render_bench: %s\n", problem.c_str());
        return problem.empty() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
