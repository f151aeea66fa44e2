/*
 * Writes small SVG files into a temporary resource folder, loads them as sprites and checks the
 * native size read from the root element. Resource root, log sink and sprite cache are shared by
 * the whole process, so the tests have to put back or clear what they change.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// A sprite's size is read from its file's root element, as it was authored.
class SpriteSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        Folder = std::filesystem::path(::testing::TempDir()) / ("sprite-size-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        Engine::Resources::SetRoot(Folder);
        Engine::Diagnostics::SetSink([this](const std::string& line) { Logged.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must go before the fixture does.
        Engine::Diagnostics::SetSink(nullptr);
        Engine::Resources::SetRoot(TINTROVE_SOURCE_RESOURCES);
        std::filesystem::remove_all(Folder);
    }
    Engine::Vector2 SizeOf(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is loaded.
        std::ofstream(Folder / (name + ".svg")) << text;
        return Engine::Resources::LoadSprite(name)->NativeSize;
    }
    std::filesystem::path Folder;
    std::vector<std::string> Logged;
};

TEST_F(SpriteSizeTest, SvgSizesComeFromTheRootElement) {
    // Width and height count when both are numbers; otherwise the viewBox gives the size, so
    // "auto" by 10 becomes 5 by 6.
    const struct {
        const char* Name;
        const char* Text;
        Engine::Vector2 Size;
    } cases[] = {
        {"both", R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48" viewBox="0 0 10 10">)", {96, 48}},
        {"units", "<?xml version='1.0'?>\n<svg\n  width='120.5px'\theight = \"64\">", {120.5f, 64}},
        {"box only", R"(<svg viewBox="-5 -5, 300 200"><rect width="7" height="9"/></svg>)", {300, 200}},
        {"stroke width is not width", R"(<svg stroke-width="3" height="50" viewBox="0 0 40 30">)", {40, 30}},
        {"sizes of children do not count", R"(<svg viewBox="0 0 16 8"><rect width="1" height="2"/></svg>)", {16, 8}},
        {"a width without a number", R"(<svg width="auto" height="10" viewBox="0 0 5 6">)", {5, 6}},
    };
    for (const auto& c : cases) {
        const Engine::Vector2 size = SizeOf(c.Name, c.Text);
        EXPECT_FLOAT_EQ(size.x, c.Size.x) << c.Name;
        EXPECT_FLOAT_EQ(size.y, c.Size.y) << c.Name;
    }
    EXPECT_TRUE(Logged.empty());
}

TEST_F(SpriteSizeTest, AnSvgWithoutASizeGetsOneLineAndADefault) {
    for (const char* text : {"<svg><rect/></svg>", "not a picture", R"(<svg viewBox="0 0 x 5">)"}) {
        Logged.clear();
        const Engine::Vector2 size = SizeOf("unsized", text);
        EXPECT_EQ(size, (Engine::Vector2{100, 100})) << text;
        EXPECT_EQ(Logged.size(), 1u) << text;
        // The next text reuses the name "unsized", and a cached sprite would hide it.
        Engine::Resources::ClearCache();
    }
}

} // namespace
