/*
 * Checks the object pool, the effects that live in it, and the shaking and shine components. The
 * pool tests spawn copies of a small coin prefab, return them, and compare object identity, child
 * counts and active state to tell reuse from creation. A returned copy stays in the scene but
 * inactive, and its tweens, its lifetime and its look must start afresh at the next spawn. The
 * effect tests advance frames or seconds and measure positions, scale and alpha.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "puzzle/colours/Palette.h"
#include "shell/base/ReducedMotion.h"
#include "shell/effects/AutoDestroy.h"
#include "shell/effects/EffectTemplates.h"
#include "shell/effects/FlashEfffect.h"
#include "shell/effects/MyShaker.h"
#include "shell/effects/ZorvyPool.h"
#include "support/EngineFixture.h"

namespace {
class PoolTest : public EngineFixture {
protected:
    // A coin with a picture on a child, as the effects are built.
    Engine::Prefab Coin{"Coin", [](Engine::GameObject& root) {
                            Engine::GameObject::Create("Face", &root)->AddComponent<Engine::Image>();
                        }};
    Engine::GameObject* Parent = nullptr;
    void SetUp() override {
        // The base set-up must come first, because the canvas is created in the engine it
        // prepares.
        EngineFixture::SetUp();
        Parent = MakeCanvas();
    }
    std::vector<Engine::GameObject*> Spawn(int count) {
        std::vector<Engine::GameObject*> copies;
        for (int i = 0; i < count; ++i) copies.push_back(ZorvyPool::Spawn(Coin, Parent));
        return copies;
    }
};

TEST_F(PoolTest, CopiesAreNumberedAndReusedWithoutNewOnes) {
    std::vector<Engine::GameObject*> first = Spawn(3);
    ASSERT_EQ(Parent->ChildCount(), 3u);
    EXPECT_EQ(first[0]->Name, "Coin (1)");
    EXPECT_EQ(first[1]->Name, "Coin (2)");
    EXPECT_EQ(first[2]->Name, "Coin (3)");
    for (Engine::GameObject* copy : first) ZorvyPool::Despawn(copy);
    EXPECT_FALSE(first[0]->ActiveSelf());
    std::vector<Engine::GameObject*> second = Spawn(3);
    EXPECT_EQ(Parent->ChildCount(), 3u) << "no new copy";
    // The order in which the pool hands copies back is not part of this test, so both lists are
    // sorted by address and compared as sets.
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, second);
    for (Engine::GameObject* copy : second) EXPECT_TRUE(copy->ActiveSelf());
    // The three pooled copies are all in use, so a fourth has to be made, and the numbering goes
    // on.
    EXPECT_EQ(Spawn(1)[0]->Name, "Coin (4)");

    // A copy of the template is the same template: it shares the pool.
    Engine::Prefab same = Coin;
    ZorvyPool::Despawn(second[0]);
    EXPECT_EQ(ZorvyPool::Spawn(same, Parent), second[0]);
    // There are four children now, so the reused copy must move to index 3 even though it was
    // created earlier.
    EXPECT_EQ(second[0]->SiblingIndex(), Parent->ChildCount() - 1) << "a reused copy is drawn on top";
}

TEST_F(PoolTest, AForeignObjectIsDestroyedAndADoubleReturnDoesNotAlias) {
    // Ref turns null once its object is gone, so it can be tested after the destruction where a
    // plain pointer could not.
    Engine::Ref<Engine::GameObject> foreign(Engine::GameObject::Create("Stray", Parent));
    ZorvyPool::Despawn(foreign.Get());
    Frames(1);
    EXPECT_FALSE(foreign);

    Engine::GameObject* copy = Spawn(1)[0];
    ZorvyPool::Despawn(copy);
    ZorvyPool::Despawn(copy);
    // If the second return were counted, the next two spawns would hand the same object to two
    // owners.
    EXPECT_EQ(ZorvyPool::Find(Coin)->InactiveCount(), 1u);
    std::vector<Engine::GameObject*> two = Spawn(2);
    EXPECT_NE(two[0], two[1]);

    // A pooled copy destroyed by other means is skipped.
    ZorvyPool::Despawn(two[0]);
    // The pool still has this copy on record as inactive. The next spawn must pass over the dead
    // entry and deliver a live object.
    Engine::Destroy(two[0]);
    Frames(1);
    Engine::GameObject* next = Spawn(1)[0];
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->ActiveSelf());

    ExpectError("empty template");
    EXPECT_EQ(ZorvyPool::Spawn(Engine::Prefab{}, Parent), nullptr);
}

TEST_F(PoolTest, AReturnStopsTheTweensOfTheCopysPartsWithoutCompletingThem) {
    Engine::GameObject* copy = Spawn(1)[0];
    auto* face = copy->Find("Face")->GetComponent<Engine::Image>();
    int completed = 0;
    // One tween runs on a child's component and the other on the copy itself, so the return has to
    // reach the whole hierarchy.
    Engine::Tweens::Fade(*face, 0, 1).OnComplete([&] { ++completed; });
    Engine::Tweens::Scale(copy->Transform(), 2, 1).OnComplete([&] { ++completed; });
    Frames(2);
    ZorvyPool::Despawn(copy);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0u);
    // Longer than either one-second tween, so a completion that was merely postponed would show
    // up.
    Seconds(1.5f);
    EXPECT_EQ(completed, 0);
}

TEST_F(PoolTest, PreloadMakesReadyCopiesAndAutoDestroyReturnsPooledOnes) {
    ZorvyPool::Preload(Coin, Parent, 2);
    EXPECT_EQ(Parent->ChildCount(), 2u);
    EXPECT_EQ(ZorvyPool::Find(Coin)->InactiveCount(), 2u);
    Engine::GameObject* copy = Spawn(1)[0];
    // Still two children: the spawn took a preloaded copy.
    EXPECT_EQ(Parent->ChildCount(), 2u);

    Engine::Ref<Engine::GameObject> alive(copy);
    copy->AddComponent<AutoDestroy>()->DestructionTime = 1;
    Seconds(1.1f);
    EXPECT_TRUE(alive) << "returned, not destroyed";
    EXPECT_FALSE(copy->ActiveSelf());
    // The other preloaded copy is inactive as well, so this also expects the copy returned last to
    // be handed out first.
    EXPECT_EQ(Spawn(1)[0], copy);
    // 0.5 s is within the new lifetime of 1 s. A clock still running from the first spawn would
    // stand at 1.6 s and would have returned the copy by now.
    Seconds(0.5f);
    EXPECT_TRUE(copy->ActiveSelf()) << "its lifetime counts again from the new spawn";
}

TEST_F(PoolTest, APooledSparkleBurstsAfreshEachTimeItIsSpawned) {
    Engine::Prefab sparkles = EffectTemplates::Completion();
    Engine::GameObject* burst = ZorvyPool::Spawn(sparkles, Parent);
    Seconds(1.1f); // its AutoDestroy returns it after 1 s
    ASSERT_FALSE(burst->ActiveSelf());
    // Getting the same object back is what gives the checks below their meaning, since a new copy
    // would look fresh anyway.
    ASSERT_EQ(ZorvyPool::Spawn(sparkles, Parent), burst);
    Engine::GameObject* particle = burst->Find("Particle");
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->Transform().LocalPosition(), Engine::Vector3(0, 0, 0)) << "thrown out from the centre again";
    Frames(6);
    EXPECT_GT(particle->GetComponent<Engine::Image>()->Color.a, 0.8f) << "not the faded end of the last burst";
    EXPECT_GT(burst->Find("Glow")->Transform().LocalScale.x, 0.3f) << "the glow swells again";
}

// The victory's confetti flies and spins; with motion reduced the pieces lie still where the burst
// would scatter them, and only fade.
TEST_F(PoolTest, WithMotionReducedTheConfettiLiesStillAndFades) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "motion reduced" : "full motion");
        ReducedMotion::SetSystemPreference(reduced);
        Engine::GameObject* burst = ZorvyPool::Spawn(EffectTemplates::Confetti(Palette::COLOURS), Parent);
        std::vector<Engine::RectTransform*> pieces;
        for (size_t i = 0; i < burst->ChildCount(); ++i) pieces.push_back(&burst->Child(i)->Transform());
        ASSERT_FALSE(pieces.empty());
        // With full motion the pieces leave the centre during this frame; with motion reduced they
        // are placed apart already. So the recorded positions are off the centre in both cases.
        Frames(1);
        std::vector<Engine::Vector3> first;
        for (auto* piece : pieces) first.push_back(piece->LocalPosition());
        Seconds(0.5f);
        int moved = 0, turned = 0, scattered = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            // The comparison yields 0 or 1, so each counter holds the number of pieces for which
            // it is true.
            moved += pieces[i]->LocalPosition() != first[i];
            turned += pieces[i]->LocalRotationZ != 0;
            scattered += first[i] != Engine::Vector3(0, 0, 0);
            EXPECT_LT(pieces[i]->GetComponent<Engine::Image>()->Color.a, 0.9f) << "fading";
        }
        // Some movement and some turning is enough with full motion, but with motion reduced not
        // one piece may do either.
        EXPECT_EQ(moved > 0, !reduced);
        EXPECT_EQ(turned > 0, !reduced);
        EXPECT_EQ(scattered, static_cast<int>(pieces.size())) << "out of the centre at once, or after a frame of flight";
        Seconds(2); // gone
    }
}

class EffectsTest : public EngineFixture {
protected:
    // The largest movement of each of `kicks` frames over many shakers: with no spring-back, a
    // frame's movement is one kick of the shake.
    std::vector<float> LargestKicks(int shakers, float force, float damper, int kicks);
};

std::vector<float> EffectsTest::LargestKicks(int shakers, float force, float damper, int kicks) {
    std::vector<MyShaker*> all;
    for (int i = 0; i < shakers; ++i) {
        auto* shaker = Engine::GameObject::Create("Shaker")->AddComponent<MyShaker>();
        // No spring-back, so nothing but the kicks moves the object.
        shaker->ReturnToNormalSpeed = 0;
        all.push_back(shaker);
    }
    // Lets the shakers start before their positions are recorded and the shake begins.
    Frames(1);
    std::vector<Engine::Vector3> last(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        last[i] = all[i]->Transform().LocalPosition();
        all[i]->Shake(force, 2, damper);
    }
    std::vector<float> largest;
    for (int k = 0; k < kicks; ++k) {
        // Shake itself gives the first kick, so index 0 is read without a frame, and index k
        // follows k frames later.
        if (k > 0) Frames(1);
        float biggest = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            Engine::Vector3 now = all[i]->Transform().LocalPosition();
            biggest = std::max({biggest, std::fabs(now.x - last[i].x), std::fabs(now.y - last[i].y)});
            last[i] = now;
        }
        largest.push_back(biggest);
    }
    return largest;
}

TEST_F(EffectsTest, AShakeFadesByTheDamperEveryFrameAndADamperAboveOneIsHeld) {
    // A fixed seed makes the random kicks, and so the bounds below, repeatable.
    Engine::Random::Seed(7);
    std::vector<float> kicks = LargestKicks(200, 2, 0.98f, 31);
    float amplitude = 2 * std::pow(0.98f, 30); // about 0.55 x force
    // One kick is random, but the largest of 200 shakers on two axes comes close to the amplitude:
    // 2 x 0.98^30 is about 1.09. The upper bound allows for float rounding, the lower one for the
    // sample falling slightly short.
    EXPECT_LE(kicks[30], amplitude * 1.0001f);
    EXPECT_GE(kicks[30], amplitude * 0.97f);
    EXPECT_GE(kicks[0], 2 * 0.97f);

    // Held at 1, the damper keeps kicks at full force. Unheld, 1.5^30 would make them nearly
    // 200,000 times larger.
    std::vector<float> held = LargestKicks(200, 2, 1.5f, 31);
    EXPECT_LE(held[30], 2.0001f);
    EXPECT_GE(held[30], 2 * 0.97f);
}

TEST_F(EffectsTest, TheSpringBringsAShakenObjectHome) {
    auto* shaker = Engine::GameObject::Create("Shaker")->AddComponent<MyShaker>();
    shaker->Transform().SetLocalPosition({30, 40, 0});
    // The shaker takes its home position when it starts, so the object must be placed before this
    // frame.
    Frames(1);
    shaker->Shake(MyShaker::Parameters{20, 0.3f, 0.98f});
    Frames(3);
    EXPECT_NE(shaker->Transform().LocalPosition(), Engine::Vector3(30, 40, 0));
    Seconds(2);
    EXPECT_NEAR(shaker->Transform().LocalPosition().x, 30, 0.01f);
    EXPECT_NEAR(shaker->Transform().LocalPosition().y, 40, 0.01f);
}

TEST_F(EffectsTest, TheShineSweepsAcrossTheImageAgainAndAgain) {
    Engine::GameObject* button = Engine::GameObject::Create("Button", MakeCanvas());
    button->Transform().SizeDelta = {420, 140};
    auto* flash = button->AddComponent<FlashEfffect>();
    flash->Image = button->AddComponent<Engine::Image>();
    Engine::GameObject* band = Engine::GameObject::Create("Flash", button);
    flash->Flash = band->AddComponent<Engine::Image>();
    flash->time = 1;
    flash->timeDelay = 0.5f;
    Frames(1);
    auto x = [&] { return band->Transform().LocalPosition().x; };
    EXPECT_EQ(x(), 440);
    Seconds(0.4f);
    EXPECT_EQ(x(), 440) << "waits before each sweep";
    // 1.0 s in total, less the 0.5 s delay, is half of the one-second sweep. From 440 to a middle
    // near 10, the band heads for about -420, past the other side.
    Seconds(0.6f); // half way through the sweep
    EXPECT_NEAR(x(), 10, 15);
    Seconds(0.55f);
    EXPECT_EQ(x(), 440) << "back at the start for the next sweep";
    // The second sweep starts at 2.0 s, after another delay, and 2.25 s have now passed, so the
    // band is about a quarter of the way across.
    Seconds(0.7f);
    EXPECT_LT(x(), 400) << "sweeping again";
}
} // namespace
