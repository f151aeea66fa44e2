/*
 * Drives the saved progress through first start, load, repair, save and takeover by another build,
 * in an in-memory store. A test writes text under the data key, drops the current Preference and
 * asks for it again, so that Instance() parses that text. It then compares the record in memory,
 * the text in the store and the diagnostic lines with what it expects. Stored keys last across
 * loads within one test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/Preference.h"
#include "puzzle/progress/UnreadableCopies.h"
#include "support/LogCapture.h"

// An empty in-memory store, a new world (so no Preference yet), and the diagnostics lines
// written meanwhile.
class ProgressTest : public ::testing::Test, protected LogCapture {
protected:
    void SetUp() override {
        World.emplace();
        Engine::PlayerPrefs::OpenInMemory();
        StartCapture();
    }
    void TearDown() override {
        World.reset();
        Engine::PlayerPrefs::Close();
        StopCapture();
    }

    // Stores `text` as the saved progress and loads it as the game would at start.
    DataGame LoadFrom(const std::string& text) {
        // The text goes in before the reset, because the next Instance() call is what reads it.
        // The record is returned as a copy, so a caller can keep it over later loads.
        Engine::PlayerPrefs::SetString(Preference::DATA, text);
        Preference::ResetForTests();
        return Preference::Instance().DataGame;
    }

    // The fallback text tells a missing key from a record stored as empty text.
    static std::string Stored() { return Engine::PlayerPrefs::GetString(Preference::DATA, "<nothing stored>"); }

    std::optional<Engine::World> World;
};

namespace {
// What a new player's record looks like in the store.
const std::string NEW_PLAYER_DOCUMENT = R"(<?xml version="1.0" encoding="utf-16"?>
<DataGame xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <IsMusic>true</IsMusic>
  <IsSound>true</IsSound>
  <IsVibrate>true</IsVibrate>
  <CurrentLevel>0</CurrentLevel>
  <NumUndo>5</NumUndo>
  <TubeStatus>
    <boolean>true</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
  </TubeStatus>
  <ThemeStatus>
    <boolean>true</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
  </ThemeStatus>
  <DefaultTube>0</DefaultTube>
  <DefaultTheme>0</DefaultTheme>
  <Coin>0</Coin>
  <GameConfig>
    <TimeCanWatchAds>30</TimeCanWatchAds>
  </GameConfig>
</DataGame>)";

// A stored document with the given elements between the root tags.
std::string DocumentWith(const std::string& elements) {
    return "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
           "<DataGame xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n" +
           elements + "\n</DataGame>";
}
} // namespace

using Engine::PlayerPrefs;

TEST_F(ProgressTest, FirstStartStoresTheNewPlayerDocumentAtOnce) {
    // Asking for the instance is enough to store the record: no SaveData() call follows, yet the
    // text is there.
    const DataGame& data = Preference::Instance().DataGame;
    EXPECT_EQ(Stored(), NEW_PLAYER_DOCUMENT);
    EXPECT_EQ(data, DataGame{});
    EXPECT_TRUE(DiagnosticLog.empty());
}

TEST_F(ProgressTest, ChangedRecordRoundTripsButOnlySaveDataStoresIt) {
    DataGame& data = Preference::Instance().DataGame;
    data.IsMusic = false;
    data.IsVibrate = false;
    data.CurrentLevel = 41;
    data.NumUndo = 0;
    data.TubeStatus[3] = true;
    data.ThemeStatus[5] = true;
    data.DefaultTube = 3;
    data.DefaultTheme = 5;
    data.Coin = 1234;
    // 0.1 has no exact binary form, so this tests that the number is written briefly and still
    // reads back as the same float.
    data.GameConfig.TimeCanWatchAds = 0.1f;
    // A copy, because it has to outlast the reset below and serve as the expected value.
    const DataGame changed = data;
    EXPECT_EQ(Stored(), NEW_PLAYER_DOCUMENT);

    Preference::Instance().SaveData();
    const std::string saved = Stored();
    EXPECT_NE(saved.find("\n  <CurrentLevel>41</CurrentLevel>\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\n    <TimeCanWatchAds>0.1</TimeCanWatchAds>\n"), std::string::npos) << saved;

    Preference::ResetForTests();
    EXPECT_EQ(Preference::Instance().DataGame, changed);
    // Saving a record just loaded must give the same text byte for byte, or the document would
    // drift with every load and save.
    Preference::Instance().SaveData();
    EXPECT_EQ(Stored(), saved);

    Preference::Instance().DataGame.Coin = 0; // lost with the process: no save in between
    Preference::ResetForTests();
    EXPECT_EQ(Preference::Instance().DataGame.Coin, 1234);
    EXPECT_TRUE(DiagnosticLog.empty());
}

// An array without a single entry is replaced by a new one, and entry 0 becomes true whatever was
// stored: false, true, false loads as true, true, false. The length isn't padded, so three stored
// entries stay three and code that indexes these arrays can't count on twenty. None of this is
// logged as an error.
TEST_F(ProgressTest, StatusArraysAreRepairedOnLoad) {
    const std::vector<bool> fresh = DataGame::NewStatus();
    const struct {
        const char* Name;
        std::string Elements;
        std::vector<bool> Tube;
        std::vector<bool> Theme;
    } cases[] = {
        {"empty element", "<TubeStatus />", fresh, fresh},
        {"no boolean children", "<ThemeStatus><other>true</other></ThemeStatus>", fresh, fresh},
        {"entry 0 false",
         "<ThemeStatus><boolean>false</boolean><boolean>true</boolean><boolean>false</boolean></ThemeStatus>",
         fresh,
         {true, true, false}},
        {"short array kept as stored",
         "<TubeStatus><boolean>false</boolean><boolean>false</boolean><boolean>true</boolean></TubeStatus>",
         {true, false, true},
         fresh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const DataGame data = LoadFrom(DocumentWith(c.Elements));
        EXPECT_EQ(data.TubeStatus, c.Tube);
        EXPECT_EQ(data.ThemeStatus, c.Theme);
    }
    EXPECT_TRUE(DiagnosticLog.empty());
}

TEST_F(ProgressTest, AbsentElementsKeepNewValuesAndUnknownOnesAreSkipped) {
    // The coin inside Extra must not be taken for the record's own: Coin stays 0, not 99.
    const DataGame data =
        LoadFrom(DocumentWith("  <CurrentLevel>7</CurrentLevel>\n  <Gems>3</Gems>\n  <Extra><Coin>99</Coin></Extra>"));
    DataGame expected;
    expected.CurrentLevel = 7;
    EXPECT_EQ(data, expected);
    EXPECT_TRUE(DiagnosticLog.empty());
}

// Rewrites a single value of one good document per case and checks that the other fields survive.
// A rejected value gives the field its new-player default, one diagnostic line and a kept copy of
// the whole stored text; an accepted one logs nothing.
TEST_F(ProgressTest, BadValueFallsBackForThatFieldOnly) {
    ExpectError("saved progress: ");
    // The fields set here differ from a new record's, so that a fallback can be told from a value
    // that was read: TimeCanWatchAds is 12.5 against the default 30.
    DataGame base;
    base.IsMusic = false;
    base.IsSound = false;
    base.IsVibrate = false;
    base.CurrentLevel = 41;
    base.NumUndo = 2;
    base.TubeStatus[1] = true;
    base.DefaultTube = 3;
    base.DefaultTheme = 5;
    base.Coin = 1234;
    base.GameConfig.TimeCanWatchAds = 12.5f;
    const std::string document = base.ToXml();

    // The cases mark the accepted ranges. A level of 1000000 loads and 1000001 doesn't; a tube
    // index of 6 is refused, and so are counts below zero. Surrounding white space and a single
    // plus sign are fine, so +12 reads as 12, but +-12, ++12 and a lone + fall back.
    const struct {
        const char* Stored;
        const char* Replacement;
        // Turns a copy of the base record into the expected one; an empty body means the rewritten
        // text still reads as the base value.
        void (*Expect)(DataGame&);
        std::size_t ErrorLines;
    } cases[] = {
        {"<IsSound>false<", "<IsSound>maybe<", [](DataGame& d) { d.IsSound = true; }, 1},
        {"<IsMusic>false<", "<IsMusic>1<", [](DataGame& d) { d.IsMusic = true; }, 0},
        {"<IsVibrate>false<", "<IsVibrate>0<", [](DataGame&) {}, 0},
        {"<CurrentLevel>41<", "<CurrentLevel>12x<", [](DataGame& d) { d.CurrentLevel = 0; }, 1},
        {"<CurrentLevel>41<", "<CurrentLevel>-3<", [](DataGame& d) { d.CurrentLevel = 0; }, 1},
        {"<CurrentLevel>41<", "<CurrentLevel>\n 41 \n<", [](DataGame&) {}, 0},
        {"<CurrentLevel>41<", "<CurrentLevel>1000000<", [](DataGame& d) { d.CurrentLevel = DataGame::MAX_LEVEL; }, 0},
        {"<CurrentLevel>41<", "<CurrentLevel>1000001<", [](DataGame& d) { d.CurrentLevel = 0; }, 1},
        {"<CurrentLevel>41<", "<CurrentLevel>2147483647<", [](DataGame& d) { d.CurrentLevel = 0; }, 1},
        {"<Coin>1234<", "<Coin>+12<", [](DataGame& d) { d.Coin = 12; }, 0},
        {"<Coin>1234<", "<Coin>+-12<", [](DataGame& d) { d.Coin = 0; }, 1},
        {"<Coin>1234<", "<Coin>++12<", [](DataGame& d) { d.Coin = 0; }, 1},
        {"<Coin>1234<", "<Coin>+<", [](DataGame& d) { d.Coin = 0; }, 1},
        {"<TimeCanWatchAds>12.5<", "<TimeCanWatchAds>+7.5<", [](DataGame& d) { d.GameConfig.TimeCanWatchAds = 7.5f; }, 0},
        {"<NumUndo>2<", "<NumUndo>-1<", [](DataGame& d) { d.NumUndo = 5; }, 1},
        {"<Coin>1234<", "<Coin>99999999999<", [](DataGame& d) { d.Coin = 0; }, 1},
        {"<Coin>1234<", "<Coin>-10<", [](DataGame& d) { d.Coin = 0; }, 1},
        {"<Coin>1234<", "<Coin><", [](DataGame& d) { d.Coin = 0; }, 1},
        {"<DefaultTube>3<", "<DefaultTube>6<", [](DataGame& d) { d.DefaultTube = 0; }, 1},
        {"<DefaultTheme>5<", "<DefaultTheme>-1<", [](DataGame& d) { d.DefaultTheme = 0; }, 1},
        {"<TimeCanWatchAds>12.5<", "<TimeCanWatchAds>abc<", [](DataGame& d) { d.GameConfig.TimeCanWatchAds = 30; }, 1},
        {"<TimeCanWatchAds>12.5<", "<TimeCanWatchAds>nan<", [](DataGame& d) { d.GameConfig.TimeCanWatchAds = 30; }, 1},
        {"<boolean>true</boolean>\n    <boolean>true<", "<boolean>true</boolean>\n    <boolean>maybe<",
         [](DataGame& d) { d.TubeStatus[1] = false; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Replacement);
        std::string text = document;
        // Finds the first match, which for the boolean case is the start of TubeStatus, where
        // entries 0 and 1 are both true.
        const std::size_t at = text.find(c.Stored);
        // Without this stop, replace() would throw when the search text isn't in the document.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string_view(c.Stored).size(), c.Replacement);
        DataGame expected = base;
        c.Expect(expected);

        DiagnosticLog.clear();
        EXPECT_EQ(LoadFrom(text), expected);
        EXPECT_EQ(DiagnosticLog.size(), c.ErrorLines);
        // A repaired record keeps what was stored: the next save replaces it.
        const std::vector<std::string> kept = UnreadableCopies::Keys();
        // Keys found after an accepted value may come from earlier cases, as the store isn't
        // emptied between them.
        if (c.ErrorLines == 0) continue;
        ASSERT_FALSE(kept.empty());
        // The newest copy comes first, so it belongs to this case. The log line must name its key
        // so that the copy can be found.
        EXPECT_EQ(PlayerPrefs::GetString(kept.front()), text);
        EXPECT_NE(DiagnosticLog[0].find(kept.front()), std::string::npos) << DiagnosticLog[0];
    }
}

TEST_F(ProgressTest, RepeatedElementsKeepTheLastArrayAndTheFirstValue) {
    // A second TubeStatus replaces the first instead of adding to it, which would give four
    // entries. For a plain value the first one stands, so the later 9 is ignored. Neither
    // repetition is logged.
    const DataGame data = LoadFrom(DocumentWith("<TubeStatus><boolean>true</boolean></TubeStatus>\n"
                                                "<Coin>7</Coin>\n"
                                                "<TubeStatus><boolean>true</boolean><boolean>false</boolean><boolean>true</boolean></TubeStatus>\n"
                                                "<Coin>9</Coin>"));
    EXPECT_EQ(data.TubeStatus, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(data.Coin, 7);
    EXPECT_TRUE(DiagnosticLog.empty());
}

// Loads six different broken texts after a copy stored under the bare prefix, which counts as the
// oldest. Keys come newest first, and the oldest copy goes when the limit is passed.
TEST_F(ProgressTest, UnreadableCopiesKeepTheNewestFiveAndCountAnOlderSingleCopyAsTheOldest) {
    ExpectError("is unreadable");
    PlayerPrefs::SetString(UnreadableCopies::PREFIX, "left by an older build");
    std::vector<std::string> texts;
    for (int i = 0; i < 6; ++i) {
        texts.push_back("broken " + std::to_string(i));
        LoadFrom(texts.back());
        LoadFrom(texts.back()); // read again before any save: no second copy of the same text
        std::vector<std::string> kept = UnreadableCopies::Keys();
        // The older copy adds one to the count: the first round gives 2, the fourth reaches 5, and
        // from the fifth on one copy is dropped per round. The first to go is the one under the
        // bare prefix, then "broken 0".
        ASSERT_EQ(kept.size(), std::min<std::size_t>(i + 2, UnreadableCopies::LIMIT)) << i;
        EXPECT_EQ(PlayerPrefs::GetString(kept.front()), texts.back());
    }
    std::vector<std::string> kept = UnreadableCopies::Keys();
    // Walks the two lists in opposite directions: kept[0] is "broken 5" and kept[4] is "broken 1".
    for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(PlayerPrefs::GetString(kept[k]), texts[texts.size() - 1 - k]);
    EXPECT_FALSE(PlayerPrefs::HasKey(UnreadableCopies::PREFIX)) << "the oldest copy went first";
}

// When the text as a whole can't be read, nothing is salvaged from it: the partial tree has a
// level of 9, yet the load gives a new record. Loading puts a copy aside and leaves the stored
// text alone; SaveData() writes over it later, when the copy already exists.
TEST_F(ProgressTest, UnreadableTextIsKeptAsideAndANewRecordSavedNextTime) {
    ExpectError("is unreadable");
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"not XML", "level 9, coins 500"},
        {"partial tree", "<DataGame><CurrentLevel>9</CurrentLevel><Coin>500"},
        {"wrong root", "<?xml version=\"1.0\"?>\n<Progress><CurrentLevel>9</CurrentLevel></Progress>"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DiagnosticLog.clear();
        EXPECT_EQ(LoadFrom(c.Text), DataGame{});
        ASSERT_EQ(DiagnosticLog.size(), 1u);
        const std::vector<std::string> kept = UnreadableCopies::Keys();
        ASSERT_FALSE(kept.empty());
        EXPECT_NE(DiagnosticLog[0].find(kept.front()), std::string::npos) << DiagnosticLog[0];
        EXPECT_EQ(PlayerPrefs::GetString(kept.front(), "<nothing kept>"), c.Text);
        EXPECT_EQ(Stored(), c.Text); // untouched until the next save

        Preference::Instance().SaveData();
        EXPECT_EQ(Stored(), NEW_PLAYER_DOCUMENT);
    }
}

// A record saved by a newer build is read but never written over by an older one; the same or a
// newer build saves it and records itself as the writer.
TEST_F(ProgressTest, OnlyABuildAsNewAsTheLastWriterSavesTheRecord) {
    ExpectError("written by a newer build");
    ExpectError("is unreadable (\"soon\")");
    const std::string newerRecord = "<DataGame><CurrentLevel>30</CurrentLevel></DataGame>";
    const struct {
        const char* StoredWriter; // nullptr: none stored
        int64_t Build;
        // Whether SaveData() replaces the stored record. A build equal to or above the stored
        // writer may save, and with no writer stored even build 0 may.
        bool Saves;
        const char* WriterAfter;
    } cases[] = {
        {"200", 100, false, "200"},  // an older build only reads
        {"200", 0, false, "200"},    // so does one without a number
        {"200", 200, true, "200"},   // the same build goes on saving
        {"100", 200, true, "200"},   // a newer one takes over
        {nullptr, 200, true, "200"}, // the first numbered save
        {nullptr, 0, true, nullptr}, // no number, no writer recorded
        {"soon", 100, true, "100"},  // an unreadable number is taken as none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.StoredWriter ? c.StoredWriter : "none") + " then " + std::to_string(c.Build));
        // Removes the record and the writer of the previous case, so that nullptr really means
        // that no writer is stored.
        PlayerPrefs::DeleteAll();
        if (c.StoredWriter) PlayerPrefs::SetString(Preference::WRITER, c.StoredWriter);
        Preference::SetBuild(c.Build);
        EXPECT_EQ(LoadFrom(newerRecord).CurrentLevel, 30) << "every build reads the record";
        Preference::Instance().DataGame.CurrentLevel = 31;
        Preference::Instance().SaveData();
        EXPECT_EQ(Stored().find("<CurrentLevel>31</CurrentLevel>") != std::string::npos, c.Saves) << Stored();
        // An older build must leave the writer's number alone too. If it lowered 200 to 100, its
        // next save would pass the check.
        EXPECT_EQ(PlayerPrefs::GetString(Preference::WRITER, "<none>"), c.WriterAfter ? c.WriterAfter : "<none>");
    }
    // The build number belongs to no instance and would outlast this test; 0 stands for a build
    // without a number.
    Preference::SetBuild(0);
}
