/*
 * Pins the fetch interval for both kinds of build at compile time, then checks at run time that
 * this build's switch picks the matching value.
 */
#include <gtest/gtest.h>

#include "puzzle/progress/GameConfig.h"

using Sloshkit::GameConfig;

static_assert(GameConfig::FetchTimeFor(true) == 1.0f, "debug builds fetch every minute");
static_assert(GameConfig::FetchTimeFor(false) == 30.0f, "release builds fetch every 30 minutes");

TEST(GameConfig, DebugSwitchAndFetchIntervalFollowTheBuild) {
    constexpr bool builtForDebug = TINTROVE_DEBUG_OPTION;
    EXPECT_EQ(GameConfig::IsDebug, builtForDebug);
    EXPECT_EQ(GameConfig::GetTimeFetchFireBase(), builtForDebug ? 1.0f : 30.0f);
}
