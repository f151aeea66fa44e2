#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/UIPlay.h"
#include "sdk/ads/DemoAdService.h"
#include "services/GameBalance.h"
#include "services/events/EventName.h"
#include "support/GameFixture.h"

namespace {

class RewardSaveTest : public GameFixture {
protected:
    // What a start after a kill would read: the store as it is, with no quit save.
    static DataGame Stored() {
        std::string fault;
        std::vector<std::string> repairs;
        return DataGame::FromXml(Engine::PlayerPrefs::GetString(Preference::DATA), fault, repairs).value();
    }
};

// The ad's close reports a resume, which saves; the reward lands after it and is saved by itself.
TEST_F(RewardSaveTest, AnUndoRefillEarnedAtTheEndOfAVideoIsInTheStoreAtOnce) {
    StartAt(5);
    Preference::Instance().DataGame.NumUndo = 0;
    Seconds(1); // a video has loaded
    ASSERT_TRUE(Sloshkit::AdsManager::Instance()->IsHasRewardVideo(EventName::RwAdsUndo));
    Play()->UiPlay->OnUndo();
    ASSERT_TRUE(DemoAds::Service::CompleteShown());
    Frames(2);
    EXPECT_EQ(Preference::Instance().DataGame.NumUndo, Sloshkit::GameBalance{}.undoRefill);
    EXPECT_EQ(Stored().NumUndo, Sloshkit::GameBalance{}.undoRefill);
}

} // namespace
