/*
 * Plays the game with thousands of random taps on tubes, buttons and open space, and checks the
 * board after each frame. The test queues the taps, runs frames between them and calls CheckBoard,
 * which reads the live play controller. A failed ASSERT leaves CheckBoard but not its caller, so
 * the test asks HasFatalFailure after it. The closing expectations rule out a storm that passes
 * because nothing happened.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "engine/script/ObjectPath.h"
#include "support/GameFixture.h"

namespace {
class TapStormTest : public GameFixture {
protected:
    // Every colour has four layers, or four plus what is in flight into the receiving tube.
    void CheckBoard(int frame) {
        PlayController& play = *Play();
        std::map<int, int> counts;
        for (auto& slot : play.Bottles) {
            if (!slot->GetGameObject().ActiveSelf()) continue;
            bool packed = true, seenEmpty = false;
            // -1 is an empty layer, and a colour found after one breaks the tube: {3, 3, -1, -1}
            // passes, {3, -1, 3, -1} does not.
            for (int32_t entry : slot->WaterIds) {
                if (entry == -1) seenEmpty = true;
                else if (seenEmpty) packed = false;
                else ++counts[entry];
            }
            ASSERT_TRUE(packed) << "frame " << frame;
        }
        if (play.IsPour) {
            ASSERT_TRUE(play.CurrentBottle && play.CurrentBottlePour) << "frame " << frame;
        }
        // Summed over the whole board, so during a pour one colour seen 6 times gives 2 and
        // passes, while two such colours give 4 and fail.
        int extra = 0;
        for (auto& [colour, count] : counts) {
            ASSERT_GE(count, 4) << "colour " << colour << " at frame " << frame;
            extra += count - 4;
        }
        // During a pour the receiving tube already holds the poured layers.
        if (!play.IsPour) {
            ASSERT_EQ(extra, 0) << "frame " << frame;
        } else {
            ASSERT_LE(extra, 3) << "frame " << frame;
        }
    }
};

TEST_F(TapStormTest, RandomTapsAnywhereAtAnySpeedNeverBreakTheBoard) {
    // A fixed seed repeats the same taps as long as the order and number of Range calls stay the
    // same.
    Engine::Random::Seed(20261223);
    StartAt(0);
    const char* buttons[] = {"PlayStage/Hud/TopBar/ButtonReplay", "PlayStage/Hud/BottomBar/ButtonUndo",
                             "PlayStage/Hud/BottomBar/ButtonMoreBotte", "PlayStage/WinPopup/ButtonNext",
                             "PlayStage/Hud/TopBar/ButtonMenu"};
    int pours = 0;
    for (int tap = 0; tap < 4000; ++tap) {
        int kind = Engine::Random::Range(0, 10);
        Engine::Vector2 at;
        if (kind < 6) {
            // A tube slot, shown or hidden.
            const Bottle& tube = Slot(Engine::Random::Range(0, PlayController::SLOT_COUNT));
            at = tube.Transform().WorldCenter();
        } else if (kind < 8) {
            Engine::GameObject* button = Engine::ObjectPath::Find(buttons[Engine::Random::Range(0, 5)]);
            at = button->Transform().WorldCenter();
        } else {
            at = {Engine::Random::Range(-3.0f, 3.0f), Engine::Random::Range(-5.0f, 5.0f)};
        }
        // Sometimes two taps land in the same frame.
        int taps = Engine::Random::Range(0, 8) == 0 ? 2 : 1;
        for (int i = 0; i < taps; ++i) {
            Engine::EventSystem::Queue(Engine::EventSystem::Phase::Down, at);
            Engine::EventSystem::Queue(Engine::EventSystem::Phase::Up, at);
        }
        bool wasPouring = Play()->IsPour;
        int wait = Engine::Random::Range(1, 40);
        for (int f = 0; f < wait; ++f) {
            Frames(1);
            CheckBoard(tap);
            if (HasFatalFailure()) return;
        }
        // Counts a pour that began during this wait and is still running at its end; one that also
        // finished within the wait is not counted.
        if (!wasPouring && Play()->IsPour) ++pours;
    }
    EXPECT_GT(pours, 50) << "the storm must exercise pours";
    EXPECT_GT(Preference::Instance().DataGame.CurrentLevel, 0) << "and pass levels through the next button";
}

} // namespace
