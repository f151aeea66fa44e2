/*
 * Runs the game with a data path that cannot hold saved progress and checks the banner that tells
 * the player. Both tests put an ordinary file where a directory is expected, open the preferences
 * on it and only then start the game, so the banner is up from the first frames. The fixture holds
 * that path and removes the file after each test.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/script/ObjectPath.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"
#include "support/WorldRects.h"

namespace {
class StorageNoticeTest : public GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        // The first test's sink writes to a vector local to its body, so it must not stay
        // installed for later tests.
        Engine::Diagnostics::SetSink(nullptr);
        std::filesystem::remove(NotADirectory);
    }
    // The process id keeps test runs going on side by side from using one path.
    std::filesystem::path NotADirectory =
        std::filesystem::temp_directory_path() / ("tintrove-notice-" + std::to_string(getpid()));
};

TEST_F(StorageNoticeTest, ThePlayerIsToldOnScreenWhileProgressIsNotSaved) {
    std::vector<std::string> lines;
    Engine::Diagnostics::SetSink([&lines](const std::string& line) { lines.push_back(line); });
    std::ofstream(NotADirectory) << "a file where the data directory should be";
    Engine::PlayerPrefs::Open(NotADirectory);
    ASSERT_EQ(lines.size(), 1u);

    StartAt(0);
    Engine::GameObject* banner = Engine::ObjectPath::Find("GameController/StorageNotice/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->ActiveInHierarchy());
    EXPECT_EQ(banner->GetComponentInChildren<Engine::Text>()->Content,
              "Storage cannot be used \u2014 progress is not being saved");

    Engine::PlayerPrefs::OpenInMemory(); // storage that works again
    // One frame is enough for the banner to go; no restart is needed.
    Frames(1);
    EXPECT_FALSE(banner->ActiveInHierarchy());
}

TEST_F(StorageNoticeTest, TheBannerStaysInTheSafeAreaAndHidesNoneOfTheTopBar) {
    ExpectError("data directory");
    std::ofstream(NotADirectory) << "a file where the data directory should be";
    Engine::PlayerPrefs::Open(NotADirectory);
    StartAt(0);
    Engine::GameObject* banner = Engine::ObjectPath::Find("GameController/StorageNotice/Banner");
    Engine::GameObject* top = Engine::ObjectPath::Find("PlayStage/Hud/TopBar");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(top, nullptr);
    const WorldRects::ScreenCase screens[] = {
        {"phone", {1080, 1920}, std::nullopt},
        {"notched phone", {1080, 2400}, Engine::Rect{0, 132, 1080, 2148}},
        {"tablet", {1536, 2048}, std::nullopt},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.Name);
        Platform->Screen = s.Screen;
        Platform->Safe = s.Safe;
        Frames(2);
        ASSERT_TRUE(banner->ActiveInHierarchy());
        Engine::Rect shown = WorldRects::Of(banner->Transform());
        Engine::Rect safe = WorldRects::SafeArea(*Platform);
        EXPECT_TRUE(WorldRects::Inside(shown, safe));
        // The notched phone's safe area ends at 132 + 2148 = 2280 of 2400, so there the banner
        // hangs 120 pixels below the screen's top.
        EXPECT_NEAR(shown.y + shown.height, safe.y + safe.height, 1e-4f) << "at the top of the safe area";
        std::vector<Engine::Graphic*> graphics;
        top->GetComponentsInChildren(graphics);
        // With no graphics the loop below would pass without comparing anything.
        ASSERT_FALSE(graphics.empty());
        for (const Engine::Graphic* graphic : graphics)
            EXPECT_FALSE(WorldRects::Overlap(shown, WorldRects::Of(graphic->Transform()))) << graphic->GetGameObject().Name;
    }
}
} // namespace
