/*
 * Follows what a tube draws while layers are poured in, drained, finished or marked with symbols.
 * Most tests set a tube's layers directly, start an effect, advance the clock and read fill
 * amounts, sprites or positions from the images. The lifted copy, a tube of its own with a moving
 * water surface, gets the same treatment. Sounds are compared with a count taken beforehand, so
 * earlier ones do not matter.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "puzzle/BottleTemp.h"
#include "puzzle/WaterEffect.h"
#include "shell/base/DataResources.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/dialogs/DialogSetting.h"
#include "support/GameFixture.h"

namespace {
class BottleTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The tests rely on this level's seven tubes, with five of them in the first row.
        StartAt(5);
    }
    // Slot 0 is the bottom layer, and the result runs from 0 for nothing drawn to 1 for a full
    // layer.
    float Fill(Bottle& tube, int slot) { return tube.ImageWaters[static_cast<size_t>(slot)]->FillAmount; }
};

TEST_F(BottleTest, PouredLayersAreDrawnAtOnceAndFillOneAfterAnother) {
    Bottle& tube = Slot(0);
    tube.SetInfo({2, -1, -1, -1});
    // Three layers share 0.9 seconds, so each takes 0.3. At 0.45 seconds slot 1 is full, slot 2 is
    // halfway through its turn and slot 3 has not begun.
    tube.OnPoured({2, 7, 7, 7}, 3, 0.9f);
    EXPECT_EQ(tube.Drawn(), (Tube{2, 7, 7, 7}));
    EXPECT_EQ(Fill(tube, 0), 1) << "the layer below was there already";
    EXPECT_EQ(tube.ImageWaters[1]->Color, Play()->GameColors[7]);
    struct Probe {
        float At;
        float Slot1, Slot2, Slot3;
    } probes[] = {{0.15f, 0.5f, 0, 0}, {0.45f, 1, 0.5f, 0}, {0.75f, 1, 1, 0.5f}, {0.95f, 1, 1, 1}};
    float now = 0;
    for (const Probe& probe : probes) {
        // Probe times count from the start of the pour, so the clock moves on only by the
        // difference from the last one.
        Seconds(probe.At - now);
        now = probe.At;
        EXPECT_NEAR(Fill(tube, 1), probe.Slot1, 0.06f) << "at " << probe.At;
        EXPECT_NEAR(Fill(tube, 2), probe.Slot2, 0.06f) << "at " << probe.At;
        EXPECT_NEAR(Fill(tube, 3), probe.Slot3, 0.06f) << "at " << probe.At;
    }
}

TEST_F(BottleTest, RedrawHidesEmptySlotsAndStreamLengthFollowsTheLayers) {
    Bottle& tube = Slot(0);
    // Each layer shortens the stream by 80 from 420, so three layers leave 420 - 240 = 180.
    const int expected[] = {420, 340, 260, 180, 100};
    Tube layers{-1, -1, -1, -1};
    for (int size = 0; size <= 4; ++size) {
        tube.SetInfo(layers);
        EXPECT_EQ(tube.GetWaterLineSize(), expected[size]);
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(tube.ImageWaters[static_cast<size_t>(slot)]->GetGameObject().ActiveSelf(), slot < size);
        // The layer is added after the checks, for the next round. The condition keeps the last
        // round from writing past the fourth slot.
        if (size < 4) layers[static_cast<size_t>(size)] = 3;
    }
}

TEST_F(BottleTest, DoneFeedbackSwapsTheOutlineAndPlaysTingWithAVibration) {
    Bottle& tube = Slot(0);
    size_t tings = Sounds(DATA_RESOURCES::AUDIO::EFFECT_TING);
    tube.SetInfo({6, 6, 6, -1});
    // Three layers of one colour are not a finished tube, so the normal outline stays and no sound
    // is played.
    tube.CheckDone();
    EXPECT_EQ(tube.ImageOutFit->Sprite->Path, "Sprites/tubes/tube_0_normal");
    EXPECT_EQ(Sounds(DATA_RESOURCES::AUDIO::EFFECT_TING), tings);
    tube.SetInfo({6, 6, 6, 6});
    tube.CheckDone();
    EXPECT_EQ(tube.ImageOutFit->Sprite->Path, "Sprites/tubes/tube_0_full");
    EXPECT_EQ(Sounds(DATA_RESOURCES::AUDIO::EFFECT_TING), tings + 1);
    Preference::Instance().DataGame.DefaultTube = 3;
    // Changing the preference does not redraw the tube here; this call does, and it keeps the full
    // outline because the layers are still finished.
    tube.RefreshOutFit();
    EXPECT_EQ(tube.ImageOutFit->Sprite->Path, "Sprites/tubes/tube_3_full");
    EXPECT_EQ(tube.ImageMask->Sprite->Path, "Sprites/tubes/tube_3_mask");
}

TEST_F(BottleTest, TheSettingsSwitchRedrawsTheSymbolsOfEveryTubeAtOnce) {
    Bottle& tube = Slot(0);
    Bottle& copy = *Play()->BottleTemp; // hidden until a tube is lifted
    tube.SetInfo({2, 5, -1, -1});
    copy.SetInfo({3, -1, -1, -1});
    DialogSetting& setting = *GameController::DialogManager->DialogSetting();
    setting.Show();
    Seconds(0.3f);
    // Each click flips the setting, so the expected order on, then off, depends on the symbols
    // being off at the start.
    for (bool on : {true, false}) {
        setting.ButtonSymbols->Click();
        EXPECT_EQ(tube.ImageGlyphs[1]->GetGameObject().ActiveSelf(), on);
        EXPECT_FALSE(tube.ImageGlyphs[2]->GetGameObject().ActiveSelf()) << "an empty slot has no symbol";
        // The copy is inactive at this point, so its symbol has to follow the switch even while
        // the copy is not on screen.
        EXPECT_EQ(copy.ImageGlyphs[0]->GetGameObject().ActiveSelf(), on);
    }
}

TEST_F(BottleTest, PourPositionFacesTheMiddleOfTheRow) {
    // Level 5 has seven tubes: five in the first row, so slot 0 is left of centre and slot 4 right.
    EXPECT_EQ(Slot(0).GetPourPosition(), Engine::Vector3(75, 160, 0));
    // The middle tube has no nearer side and is treated like those on the left.
    EXPECT_EQ(Slot(2).GetPourPosition(), Engine::Vector3(75, 160, 0));
    EXPECT_EQ(Slot(4).GetPourPosition(), Engine::Vector3(-75, 160, 0));
}

TEST_F(BottleTest, TheCopyDrainsTopFirstThenCutsTheSoundAndHidesTheSurface) {
    BottleTemp& copy = *Play()->BottleTemp;
    // The copy is normally hidden until a tube is lifted, and it has to be active for its pour to
    // run.
    copy.GetGameObject().SetActive(true);
    copy.SetInfo({1, 2, 3, 4});
    EXPECT_EQ(copy.GetPourAngle(), -60);
    size_t stops = Engine::Recorder::Count("stop");
    // Two layers share 1.5 seconds, so the top one drains in the first 0.75 and the one below in
    // the second. In these upper slots a drained layer stops at a fill of 0.6, not at 0.
    copy.OnPour(1.5f, 2);
    Seconds(0.75f);
    EXPECT_NEAR(Fill(copy, 3), 0.6f, 0.02f);
    EXPECT_NEAR(Fill(copy, 2), 1, 0.02f);
    EXPECT_TRUE(copy.WaterEffect->GetGameObject().ActiveSelf());
    Seconds(0.75f);
    EXPECT_NEAR(Fill(copy, 2), 0.6f, 0.02f);
    EXPECT_EQ(Engine::Recorder::Count("stop"), stops + 1);
    EXPECT_FALSE(copy.WaterEffect->GetGameObject().ActiveSelf());
    // Only the fill amounts move during a pour; the layers change through SetInfo.
    EXPECT_EQ(copy.Drawn(), (Tube{1, 2, 3, 4})) << "draining never changes the copy's layers";

    copy.SetInfo({5, -1, -1, -1});
    // A tube with one layer has to tip further than a full one, 90 degrees against 60.
    EXPECT_EQ(copy.GetPourAngle(), -90);
    copy.OnPour(0.8f, 1);
    Seconds(0.9f);
    // The bottom layer runs out completely, unlike the upper ones, which stop at 0.6.
    EXPECT_NEAR(Fill(copy, 0), 0, 0.02f);
}

TEST_F(BottleTest, TheSurfaceFollowsTheTopLayerAndAnEmptyCopyLeavesItAlone) {
    BottleTemp& copy = *Play()->BottleTemp;
    copy.SetInfo({1, 2, -1, -1});
    Engine::Image& top = *copy.ImageWaters[1];
    top.SetFillAmount(0.5f);
    copy.UpdateWavePos();
    // At a fill of 0.5 the surface lies 320 * 0.5 = 160 units below the position of the top
    // layer's image.
    EXPECT_NEAR(copy.WaterEffect->Transform().LocalPosition().y, top.Transform().LocalPosition().y - 320 * 0.5f, 1e-3f);
    Engine::Color before = copy.WaterEffect->ImageWave1->Color;
    // A height that no layer would give is planted first, so any move made by SetInfo on an empty
    // tube would show.
    copy.WaterEffect->Transform().SetLocalPosition({0, 123, 0});
    copy.SetInfo({-1, -1, -1, -1});
    EXPECT_EQ(copy.WaterEffect->ImageWave1->Color, before);
    EXPECT_FLOAT_EQ(copy.WaterEffect->Transform().LocalPosition().y, 123);
}

TEST_F(BottleTest, TheWaveStripsNeverLeaveAGap) {
    WaterEffect& surface = *Play()->BottleTemp->WaterEffect;
    Play()->BottleTemp->GetGameObject().SetActive(true);
    surface.GetGameObject().SetActive(true);
    Frames(1);
    float width = surface.ImageWave1->Transform().Size().x;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        float a = surface.ImageWave1->Transform().LocalPosition().x;
        float b = surface.ImageWave2->Transform().LocalPosition().x;
        // Together the strips always cover one strip's width around the surface's centre.
        float left = std::min(a, b) - width / 2, right = std::max(a, b) + width / 2;
        // The strips are centred on their positions, so a gap opens once the centres are more than
        // one width apart. The limit asks for an overlap of one unit: with strips 100 wide the
        // centres may be 99 apart.
        ASSERT_LE(std::fabs(a - b), width - 1 + 1e-3f);
        ASSERT_LE(left, -width / 2 + 1e-3f);
        ASSERT_GE(right, width / 2 - 1 - 1e-3f);
    }
}

} // namespace
