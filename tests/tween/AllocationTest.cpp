#include <cstdlib>
#include <new>

#include "TweenTest.h"

namespace {
bool counting = false;
size_t allocations = 0;
} // namespace

// Replacing the global allocator for this test binary; GCC takes the free() below for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    if (counting) ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

// Frames only step tweens; memory is taken when tweens are created.
TEST_F(TweenTest, SteppingRunningTweensAllocatesNothing) {
    std::vector<Engine::GameObject*> boxes;
    for (int i = 0; i < 200; ++i) boxes.push_back(Engine::GameObject::Create("box"));
    for (int i = 0; i < 150; ++i)
        Tweens::LocalMove(boxes[i]->Transform(), {100, 50, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo).OnUpdate([] {});
    for (int i = 150; i < 200; ++i) {
        Engine::RectTransform& rect = boxes[i]->Transform();
        Tweens::Sequence()
            .Append(Tweens::Scale(rect, 2, 0.3f))
            .Join(Tweens::LocalRotateZ(rect, 90, 0.3f))
            .AppendCallback([] {})
            .SetLoops(-1, LoopType::Yoyo);
    }
    Frames(2);
    counting = true;
    Frames(120);
    counting = false;
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(Tweens::ActiveCount(), 200u);
}
