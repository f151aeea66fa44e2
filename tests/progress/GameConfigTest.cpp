/*
 * Checks at compile time and at run time that the debug switch selects the matching fetch
 * interval.
 */
#include <gtest/gtest.h>

#include "puzzle/GameConfig.h"

using Sloshkit::GameConfig;

static_assert(GameConfig::FetchTimeFor(true) == 1.0f, "debug builds fetch every minute");
static_assert(GameConfig::FetchTimeFor(false) == 30.0f, "release builds fetch every 30 minutes");

// TINTROVE_DEBUG left undefined or defined as 0 selects the release expectations.
TEST(GameConfig, DebugSwitchAndFetchIntervalFollowTheBuild) {
#if defined(TINTROVE_DEBUG) && TINTROVE_DEBUG
    constexpr bool builtForDebug = true;
#else
    constexpr bool builtForDebug = false;
#endif
    EXPECT_EQ(GameConfig::IsDebug, builtForDebug);
    EXPECT_EQ(GameConfig::GetTimeFetchFireBase(), builtForDebug ? 1.0f : 30.0f);
}
