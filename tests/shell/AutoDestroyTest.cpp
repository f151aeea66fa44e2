/*
 * Checks that AutoDestroy starts its countdown afresh at each activation and then removes the
 * object.
 */
#include <gtest/gtest.h>

#include "shell/effects/AutoDestroy.h"
#include "support/EngineFixture.h"

namespace {
class AutoDestroyTest : public EngineFixture {};

TEST_F(AutoDestroyTest, TheLifetimeCountsFromEachActivation) {
    Engine::GameObject* effect = Engine::GameObject::Create("Effect");
    effect->AddComponent<AutoDestroy>()->DestructionTime = 2;
    // Turns false once the object is destroyed, when the plain pointer may no longer be used.
    Engine::Ref<Engine::GameObject> alive(effect);
    Seconds(1);
    effect->SetActive(false);
    Seconds(5); // an inactive object does not age
    effect->SetActive(true);
    Seconds(1.5f);
    // It has been active for 1 + 1.5 = 2.5 s in all, more than its lifetime of 2, so only a
    // restarted count keeps it alive.
    EXPECT_TRUE(alive) << "1.5 s since it was shown again";
    Seconds(0.6f);
    EXPECT_FALSE(alive);
}
} // namespace
