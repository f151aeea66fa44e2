// One engine frame with 2,000 objects (images in a tree of rows) and 200 running tweens.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/loop/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/runtime/World.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {
// Gives the frame per-object update work that changes a transform, besides the tweens.
class Spinner : public Engine::Component {
protected:
    void Update() override { Transform().LocalRotationZ += 1; }
};

// With 2,000 objects this makes 100 rows of 20 items and 200 spinners. Tweens need at least one
// object, since the index below is taken modulo the number made.
void BuildScene(int objects, int tweens) {
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    std::vector<Engine::GameObject*> made;
    Engine::GameObject* row = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % 20 == 0) row = Engine::GameObject::Create("Row", canvas);
        Engine::GameObject* object = Engine::GameObject::Create("Item", row);
        object->AddComponent<Engine::Image>();
        if (i % 10 == 0) object->AddComponent<Spinner>();
        made.push_back(object);
    }
    for (int i = 0; i < tweens; ++i) {
        // Steps of 7 spread the tweens over the rows. For 200 tweens the last index is 199 × 7 =
        // 1393, below 2,000, so no object gets two.
        Engine::RectTransform& rect = made[static_cast<size_t>(i * 7) % made.size()]->Transform();
        Engine::Tweens::LocalMove(rect, {100, 200, 0}, 1000).SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void EngineFrame(benchmark::State& state) {
    Engine::World world;
    Engine::Platform::Install(std::make_unique<Engine::HeadlessPlatform>());
    BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Run outside the timed loop, so the cost of the first frame stays out of the result.
    Engine::Runtime::Frame(1.0f / 60); // starts
    for (auto _ : state) Engine::Runtime::Frame(1.0f / 60);
}
// The arguments arrive as range(0), the objects, and range(1), the tweens.
BENCHMARK(EngineFrame)->Args({2000, 200})->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
