// One frame of the tween manager with N tweens running: moves, fades, a rotation, a value tween
// and a small sequence per eight. They either loop forever or make one run too long to end
// during the measurement; both keep the set the same size.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Image.h"

namespace {

void StartTweens(int count, bool forever, std::vector<float>& values) {
    const float unit = forever ? 1 : 10000; // seconds per duration unit
    values.assign(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("item");
        Engine::RectTransform& rect = object->Transform();
        Engine::Tween tween;
        switch (i % 8) {
        case 0: tween = Engine::Tweens::Fade(*object->AddComponent<Engine::Image>(), 0, 0.3f * unit); break;
        case 1: tween = Engine::Tweens::LocalRotateZ(rect, 20, 0.3f * unit); break;
        case 2: {
            float& value = values[static_cast<size_t>(i)];
            tween = Engine::Tweens::Value(0, 100, 0.5f * unit, [&value](float v) { value = v; });
            break;
        }
        case 3:
            tween = Engine::Tweens::Sequence()
                        .Append(Engine::Tweens::Scale(rect, 1.05f, 0.3f * unit))
                        .Join(Engine::Tweens::LocalMoveY(rect, 150, 0.15f * unit))
                        .AppendCallback([] {});
            break;
        default: tween = Engine::Tweens::LocalMove(rect, {100, 50, 0}, 0.4f * unit); break;
        }
        if (forever) tween.SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void BM_TweenFrame(benchmark::State& state) {
    Engine::World world; // a fresh engine for each run, torn down after it
    std::vector<float> values;
    StartTweens(static_cast<int>(state.range(0)), state.range(1) != 0, values);
    for (auto _ : state) {
        Engine::Time::Advance(1.0f / 60);
        Engine::Tweens::Update();
    }
    state.counters["running"] = static_cast<double>(Engine::Tweens::ActiveCount());
}
// Arguments: the number of tweens, and whether they loop forever.
BENCHMARK(BM_TweenFrame)->Args({200, 0})->Args({200, 1})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
