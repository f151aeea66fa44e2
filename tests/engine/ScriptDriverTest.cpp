/*
 * Plays short command scripts against a small live scene and checks the returned status, the
 * message and the state the scene is left in. Most runs go through Play, which parses the text and
 * hands the commands to Run if parsing succeeded. The error tables call Parse directly and compare
 * whole messages, so wording, limits and line numbers are all pinned here. One test skips Parse
 * and gives Run hand-built commands, to show that Run makes the same checks itself.
 */
#include <gtest/gtest.h>

#include "engine/script/ObjectPath.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
class ScriptDriverTest : public EngineFixture {
protected:
    // Hooks are filled by position, so this order must match the struct: the first advances the
    // fixture by one frame, the fourth looks up a count in the Recorder by kind and detail.
    ScriptDriver Driver{ScriptDriver::Hooks{
        [this] { Frames(1); },
        nullptr,
        nullptr,
        [](const std::string& kind, const std::string& detail) { return Engine::Recorder::Count(kind, detail); },
        nullptr,
        nullptr,
        nullptr,
    }};

    // A demo scene: a counter button with a label, and a cover that can hide it.
    void BuildDemo() {
        GameObject* canvas = MakeCanvas();
        GameObject* buttonObject = GameObject::Create("Counter", canvas);
        buttonObject->Transform().SizeDelta = {300, 120};
        buttonObject->Transform().AnchoredPosition = {0, -200};
        buttonObject->AddComponent<Image>();
        auto* button = buttonObject->AddComponent<Button>();
        GameObject* label = GameObject::Create("Label", buttonObject);
        auto* text = label->AddComponent<Text>();
        text->Content = "0";
        // The label itself is the counter: a click reads its text as a number and writes back one
        // more, so "0" becomes "2" after two clicks. The text must stay numeric, or std::stoi
        // throws.
        button->AddListener([text] { text->Content = std::to_string(std::stoi(text->Content) + 1); });
        GameObject* cover = GameObject::Create("Cover", canvas);
        // Created after the button and large enough to lie over it, so once active it takes the
        // taps meant for the button.
        cover->Transform().SizeDelta = {1080, 1920};
        cover->AddComponent<Image>();
        cover->SetActive(false);
    }

    ScriptDriver::Status Play(const std::string& text) {
        // A script that does not parse fails the test here and comes back as ScriptError, so the
        // empty result is not dereferenced.
        std::string error;
        auto commands = Driver.Parse(text, error);
        EXPECT_TRUE(commands) << error;
        return commands ? Driver.Run(*commands) : ScriptDriver::Status::ScriptError;
    }
};

TEST_F(ScriptDriverTest, ParseErrorsNameTheLine) {
    struct Case {
        const char* Script;
        const char* Error;
    } cases[] = {
        {"frames 2\nfly away", "line 2: unknown command 'fly'"},
        {"frames two", "line 1: frames takes a whole number of frames from 0 to 100000000"},
        {"# comment\n\ntap", "line 3: tap takes an object path"},
        {"expect A colour", "line 1: expect takes PATH PROPERTY VALUE"},
        {"expect A flavour sweet", "line 1: unknown property 'flavour'"},
        {"drag 0 0 1 1", "line 1: drag takes X1 Y1 X2 Y2 SECONDS: positions from -1000000 to 1000000, seconds from 0 to 3600"},
        {"quit now", "line 1: quit takes no arguments"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Driver.Parse(c.Script, error)) << c.Script;
        EXPECT_EQ(error, c.Error);
    }
}

TEST_F(ScriptDriverTest, TapsGoThroughTheHitTestAndExpectationsCheckTheResult) {
    BuildDemo();
    // Two taps, one on the button and one on its label, take the text from "0" to "2". The
    // position expected is the one BuildDemo set.
    EXPECT_EQ(Play("frames 1\n"
                   "tap Canvas/Counter\n"
                   "tap Canvas/Counter/Label   # a tap on the label reaches the button\n"
                   "expect Canvas/Counter text 2\n"
                   "expect Canvas/Counter position 0 -200\n"
                   "expect Canvas/Cover active false\n"),
              ScriptDriver::Status::Finished);
}

TEST_F(ScriptDriverTest, AFailedExpectationStopsTheRunAndNamesTheLine) {
    BuildDemo();
    ObjectPath::Find("Canvas/Cover")->SetActive(true);
    EXPECT_EQ(Play("tap Canvas/Counter\nexpect Canvas/Counter text 1\nframes 1\n"), ScriptDriver::Status::ExpectationFailed);
    EXPECT_EQ(Driver.Message(), "line 2: Canvas/Counter text is '0', expected '1'");
    // A missing object counts as a failed expectation, not as a script error, and the message of
    // the earlier run is replaced.
    EXPECT_EQ(Play("expect Nowhere active true\n"), ScriptDriver::Status::ExpectationFailed);
    EXPECT_EQ(Driver.Message(), "line 1: no object at Nowhere");
    EXPECT_EQ(Play("expect-count sound 1\n"), ScriptDriver::Status::ExpectationFailed);
    EXPECT_EQ(ScriptDriver::ExitCode(ScriptDriver::Status::ExpectationFailed), 1);
}

// Quit and kill end the run there; commands that never went through Parse are checked all the same.
TEST_F(ScriptDriverTest, RunEndsAtQuitOrKillAndAtACommandThatFailsItsCheck) {
    using Command = ScriptDriver::Command;
    // A marker placed after the command under test: reaching it would give ExpectationFailed, so
    // any other status shows that the run ended before it.
    const Command missing{2, "expect", {"Nowhere", "active", "true"}};
    struct Case {
        std::vector<Command> Commands;
        ScriptDriver::Status Expected;
        const char* Message;
    } cases[] = {
        {{{1, "quit", {}}, missing}, ScriptDriver::Status::Quit, ""},
        {{{1, "kill", {}}, missing}, ScriptDriver::Status::Killed, ""},
        {{{4, "tap", {}}, missing}, ScriptDriver::Status::ScriptError, "line 4: tap takes an object path"},
        {{{1, "fly", {}}, missing}, ScriptDriver::Status::ScriptError, "line 1: unknown command 'fly'"},
    };
    for (const Case& c : cases) {
        // A new driver for each case, so that no message carries over from the one before.
        ScriptDriver driver{ScriptDriver::Hooks{}};
        EXPECT_EQ(driver.Run(c.Commands), c.Expected) << c.Commands[0].Name;
        EXPECT_EQ(driver.Message(), c.Message) << c.Commands[0].Name;
    }
}

// Numbers beyond what the driver converts to are script errors, not runs that do something else.
TEST_F(ScriptDriverTest, NumbersOutsideTheirRangeAreErrorsNamingTheLine) {
    // The values fail in different ways: 3000000000 does not fit a signed 32-bit integer, 1e39 is
    // beyond what a float holds, and 2.5 is within the range but not whole.
    struct Case {
        const char* Script;
        const char* Error;
    } cases[] = {
        {"frames 1\nframes 3000000000", "line 2: frames takes a whole number of frames from 0 to 100000000"},
        {"frames 3e9", "line 1: frames takes a whole number of frames from 0 to 100000000"},
        {"frames -1", "line 1: frames takes a whole number of frames from 0 to 100000000"},
        {"\n\nwait 1e9", "line 3: wait takes a number of seconds from 0 to 1000000"},
        {"expect-count sound 1e30", "line 1: expect-count needs a whole count from 0 to 1000000000"},
        {"expect-count sound 2.5", "line 1: expect-count needs a whole count from 0 to 1000000000"},
        {"time-scale 1e39", "line 1: time-scale takes a number from 0 to 100"},
        {"tap-at 1e20 0", "line 1: tap-at takes X Y in canvas units, from -1000000 to 1000000"},
        {"drag 0 0 1 1 1e12", "line 1: drag takes X1 Y1 X2 Y2 SECONDS: positions from -1000000 to 1000000, seconds from 0 to 3600"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Driver.Parse(c.Script, error)) << c.Script;
        EXPECT_EQ(error, c.Error) << c.Script;
    }
    std::string error;
    // The upper limits themselves are accepted, and 1e3 passes as the whole number 1000. The
    // script is parsed but not run, so the long waits cost nothing.
    EXPECT_TRUE(Driver.Parse("frames 100000000\nwait 1000000\nexpect-count sound 1e3\ntime-scale 100", error)) << error;
}

} // namespace
