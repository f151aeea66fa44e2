#include "engine/store/PlayerPrefs.h"
#include "play/PlayFixture.h"
#include "puzzle/BoardCoach.h"
#include "puzzle/colours/ColourSymbols.h"
#include "puzzle/SymbolsTip.h"

namespace {
const Tube EMPTY_TUBE{-1, -1, -1, -1};
// Pink and red (12.6 apart) tell apart well enough; mint and green (8.3) do not.
const std::vector<Tube> DISTINCT{{6, 7, 6, 7}, {7, 6, 7, 6}, EMPTY_TUBE};
const std::vector<Tube> LOOK_ALIKE{{2, 4, 2, 4}, {4, 2, 4, 2}, EMPTY_TUBE};

class SymbolsTipTest : public PlayControllerTest {
protected:
    SymbolsTip& Tip() { return *Play()->GetGameObject().GetComponentInChildren<SymbolsTip>(); }
    void Deal(const std::vector<Tube>& board) {
        ShowBoard(board);
        Frames(2);
    }
    // Any layer of the board shows its symbol.
    bool SymbolDrawn() {
        for (int slot = 0; slot < PlayController::SLOT_COUNT; ++slot)
            for (const auto& glyph : Slot(slot).ImageGlyphs)
                if (glyph->GetGameObject().ActiveInHierarchy()) return true;
        return false;
    }
};

TEST_F(SymbolsTipTest, OfferedOnceOnTheFirstBoardOfLookAlikesAndNotNowIsKept) {
    StartAt(6);
    Deal(DISTINCT);
    EXPECT_FALSE(Tip().IsShown()) << "pink and red are told apart";
    Deal(LOOK_ALIKE);
    ASSERT_TRUE(Tip().IsShown());
    // It gives way to the coach's notice in their lane, and comes back after it.
    Deal({{2, 4, 2, 4}, {4, 2, 4, 2}});
    Settle();
    EXPECT_TRUE(Ui().Coach->Notice->ActiveSelf());
    EXPECT_FALSE(Tip().IsShown());
    Deal(LOOK_ALIKE);
    ASSERT_TRUE(Tip().IsShown());

    TapObject(Tip().ButtonNotNow->GetGameObject());
    EXPECT_FALSE(Tip().IsShown());
    EXPECT_FALSE(ColourSymbols::IsOn());
    EXPECT_FALSE(SymbolDrawn());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ColourSymbols::TIP_STORE_KEY, 0), 1);
    // Not again, on this board, on another one, or on any with eight colours.
    Deal(DISTINCT);
    Deal(LOOK_ALIKE);
    EXPECT_FALSE(Tip().IsShown());
    StartAt(120);
    EXPECT_FALSE(Tip().IsShown());
}

TEST_F(SymbolsTipTest, YesTurnsTheSymbolsOnAtOnce) {
    StartAt(120); // eight colours and more
    ASSERT_GE(Play()->LevelController->CurrentLevel.NumColor, ColourSymbols::MANY_COLOURS);
    Frames(2);
    ASSERT_TRUE(Tip().IsShown());
    EXPECT_FALSE(SymbolDrawn());
    TapObject(Tip().ButtonYes->GetGameObject());
    EXPECT_FALSE(Tip().IsShown());
    EXPECT_TRUE(ColourSymbols::IsOn());
    EXPECT_TRUE(ColourSymbols::TipAnswered());
    EXPECT_TRUE(SymbolDrawn());
}

TEST_F(SymbolsTipTest, NotOfferedWhileTheSymbolsAreOn) {
    ColourSymbols::Set(true);
    StartAt(120);
    Frames(2);
    EXPECT_FALSE(Tip().IsShown());
    EXPECT_FALSE(ColourSymbols::TipAnswered());
}
} // namespace
