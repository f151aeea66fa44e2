#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/script/ObjectPath.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {
class StorageNoticeTest : public GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        Engine::Diagnostics::SetSink(nullptr);
        std::filesystem::remove(NotADirectory);
    }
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
    Frames(1);
    EXPECT_FALSE(banner->ActiveInHierarchy());
}
} // namespace
