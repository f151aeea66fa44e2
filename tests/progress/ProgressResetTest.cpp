/*
 * Covers giving up the progress and getting it back. Reset() puts a copy of the current record
 * aside under its own key and starts a new player; Restore() makes a kept copy the record again
 * and keeps the one it replaces. The tests look at the live record and at the stored text, since
 * both have to change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/progress/ProgressReset.h"
#include "puzzle/progress/Preference.h"
#include "puzzle/progress/UnreadableCopies.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/dialogs/DialogSetting.h"
#include "support/GameFixture.h"

namespace {
using Engine::PlayerPrefs;

class ProgressResetTest : public GameFixture {
protected:
    // Looks the record up at each use, so no test holds a reference across a reset.
    DataGame& Record() { return Preference::Instance().DataGame; }
};

TEST_F(ProgressResetTest, TheSettingsRowAsksOnceThenStartsANewPlayerAndKeepsTheOldRecord) {
    StartAt(4);
    Record().Coin = 700;
    int listened = 0;
    ProgressReset::AddListener([&] { ++listened; });
    DialogSetting* dialog = GameController::DialogManager->DialogSetting();
    dialog->Show();
    Seconds(0.3f);
    dialog->ButtonResetProgress->Click();
    EXPECT_EQ(dialog->TextResetProgress->Content, DialogSetting::TEXT_CONFIRM);
    EXPECT_EQ(Record().CurrentLevel, 4) << "the first tap only asks";
    EXPECT_TRUE(ProgressReset::Keys().empty());

    dialog->ButtonResetProgress->Click();
    EXPECT_EQ(Record().CurrentLevel, 0);
    EXPECT_EQ(Record().Coin, 0);
    EXPECT_EQ(listened, 1);
    ASSERT_EQ(ProgressReset::Keys().size(), 1u);
    const std::string kept = ProgressReset::Keys().front();
    // With position 0, rfind can match at the very start alone, so this tests the key's prefix.
    EXPECT_EQ(kept.rfind("tintrove.reset.", 0), 0u) << kept;
    std::string fault;
    std::vector<std::string> repairs;
    auto old = DataGame::FromXml(PlayerPrefs::GetString(kept), fault, repairs);
    ASSERT_TRUE(old) << fault;
    EXPECT_EQ(old->CurrentLevel, 4);
    EXPECT_EQ(old->Coin, 700);
    auto stored = DataGame::FromXml(PlayerPrefs::GetString(Preference::DATA), fault, repairs);
    ASSERT_TRUE(stored) << fault;
    EXPECT_EQ(stored->CurrentLevel, 0) << "saved at once";
    Frames(90);
    ASSERT_NE(Play(), nullptr);
    EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
}

TEST_F(ProgressResetTest, TheNewestThreeAreKeptAndUnreadableCopiesNeverRotateThemOut) {
    StartAt(0);
    for (int level = 1; level <= 5; ++level) {
        Record().CurrentLevel = level;
        ProgressReset::Reset();
    }
    // Eight copies are more than that list holds, so it has to drop some; the resets from levels
    // 5, 4 and 3 must not be among them.
    for (int copy = 0; copy < 8; ++copy) UnreadableCopies::Keep("damaged " + std::to_string(copy));
    const auto keys = ProgressReset::Keys();
    ASSERT_EQ(keys.size(), 3u);
    std::string fault;
    std::vector<std::string> repairs;
    EXPECT_EQ(DataGame::FromXml(PlayerPrefs::GetString(keys.front()), fault, repairs)->CurrentLevel, 5) << "newest first";
    EXPECT_EQ(DataGame::FromXml(PlayerPrefs::GetString(keys.back()), fault, repairs)->CurrentLevel, 3);
}

TEST_F(ProgressResetTest, ARestoreBringsBackTheNewestOrTheOneNamedAndKeepsWhatItReplaces) {
    StartAt(0);
    Record().CurrentLevel = 6;
    const std::string six = ProgressReset::Reset();
    Record().CurrentLevel = 9;
    const std::string nine = ProgressReset::Reset();
    Record().CurrentLevel = 2;
    Preference::Instance().SaveData();
    // Reads the level from the store, as the live record alone wouldn't show that a restore was
    // saved.
    auto storedLevel = [] {
        std::string fault;
        std::vector<std::string> repairs;
        return DataGame::FromXml(PlayerPrefs::GetString(Preference::DATA), fault, repairs)->CurrentLevel;
    };

    std::string why;
    // Without a key the newest copy is used, here level 9. This call also puts aside the level 2
    // saved above.
    EXPECT_EQ(ProgressReset::Restore(std::nullopt, why), nine);
    EXPECT_EQ(storedLevel(), 9);
    EXPECT_EQ(ProgressReset::Restore(six, why), six);
    EXPECT_EQ(storedLevel(), 6);
    EXPECT_EQ(ProgressReset::Keys().size(), 3u) << "the record each restore replaced is kept too";

    const struct {
        std::string Key, Why;
    } refused[] = {
        {"tintrove.reset.nothing", "no reset progress is kept under \"tintrove.reset.nothing\""},
        {ProgressReset::Keys().front(), "is unreadable"},
    };
    // Damages the newest copy after its key has been put in the table, which makes the second case
    // fail on reading while the first fails on finding the key.
    PlayerPrefs::SetString(ProgressReset::Keys().front(), "<not a record");
    for (const auto& c : refused) {
        why.clear();
        EXPECT_FALSE(ProgressReset::Restore(c.Key, why));
        EXPECT_NE(why.find(c.Why), std::string::npos) << why;
        EXPECT_EQ(storedLevel(), 6) << "nothing changed";
    }
}
} // namespace
