/*
 * Exercises the export and import of a player's progress as one JSON text. An in-memory store
 * stands in for the device: the fixture fills it with one player, exports that player, then
 * empties it to act as another device. The first test follows a good document all the way into the
 * stored record and settings. The second breaks one value at a time and checks that a refused
 * import leaves the store and the switches as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/PlayerPrefs.h"
#include "puzzle/colours/ColourSymbols.h"
#include "puzzle/progress/Consent.h"
#include "puzzle/progress/Preference.h"
#include "services/NotificationSwitch.h"
#include "shell/ProgressDocument.h"
#include "support/EngineFixture.h"

namespace {
using Engine::PlayerPrefs;
namespace NotificationSwitch = Sloshkit::NotificationSwitch;

class ProgressDocumentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Opened after the base set-up and closed after the base tear-down, so the store outlives
        // whatever the base fixture takes down.
        PlayerPrefs::OpenInMemory();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PlayerPrefs::Close();
    }
    // The player a document is exported from: level 8, 300 coins, sound off, every switch set.
    std::string ExportedPlayer() {
        DataGame& record = Preference::Instance().DataGame;
        // Levels count from zero here, so 7 is the player's level 8.
        record.CurrentLevel = 7;
        record.Coin = 300;
        record.IsSound = false;
        ColourSymbols::Set(true);
        // Both switches are set opposite to how a new device starts (symbols off, notifications
        // on), so the import must really carry them for the checks to pass.
        NotificationSwitch::Set(false);
        PlayerPrefs::SetString(Consent::ADS_KEY, Consent::PERSONALISED);
        // Gives the export something it must leave out; the first test searches the text for this
        // key.
        PlayerPrefs::SetString("remote_config_active", R"({"Ads":"{}"})");
        return ProgressDocument::Export();
    }
    // What a new device holds: a new player with the switches as they start.
    void NewDevice() {
        // The store is emptied before the record is reset, so that the next Instance() cannot load
        // the exported player again.
        PlayerPrefs::DeleteAll();
        Preference::ResetForTests();
        Preference::Instance();
    }
    std::string Stored() const { return PlayerPrefs::GetString(Preference::DATA); }
};

TEST_F(ProgressDocumentTest, AnExportedPlayerImportsWholeOnAnotherDeviceWithoutRemoteValues) {
    const std::string exported = ExportedPlayer();
    const auto document = nlohmann::json::parse(exported);
    EXPECT_EQ(document.size(), 4u) << exported; // format, version, record, settings
    EXPECT_EQ(exported.find("remote_config"), std::string::npos);
    EXPECT_EQ(exported.find("device.notifications"), std::string::npos);

    NewDevice();
    std::string why;
    ASSERT_TRUE(ProgressDocument::Import(exported, why)) << why;
    std::string fault;
    std::vector<std::string> repairs;
    const auto record = DataGame::FromXml(Stored(), fault, repairs);
    ASSERT_TRUE(record) << fault;
    EXPECT_EQ(record->CurrentLevel, 7);
    EXPECT_EQ(record->Coin, 300);
    EXPECT_FALSE(record->IsSound);
    EXPECT_TRUE(ColourSymbols::IsOn());
    EXPECT_FALSE(NotificationSwitch::IsOn());
    EXPECT_EQ(PlayerPrefs::GetString(Consent::ADS_KEY), Consent::PERSONALISED);
    EXPECT_FALSE(PlayerPrefs::HasKey(Consent::USAGE_KEY)) << "unanswered stays unanswered";
}

TEST_F(ProgressDocumentTest, AnyFaultAppliesNothingAndNamesItself) {
    const auto good = nlohmann::json::parse(ExportedPlayer());
    NewDevice();
    const std::string before = Stored();
    // Copies the good document and replaces the one value the JSON pointer names, so each case
    // built with it has a single fault.
    auto with = [&](const char* pointer, nlohmann::json value) {
        auto document = good;
        document[nlohmann::json::json_pointer(pointer)] = std::move(value);
        return document.dump();
    };
    const struct {
        std::string Text;
        const char* Why;
    } cases[] = {
        {"not json", "not a JSON object"},
        {with("/format", "other"), "not a \"tintrove-progress\" document"},
        {with("/version", 2), "of version 1"},
        {with("/record", 5), "record is not a text"},
        {with("/record", "<DataGame>"), "record is unreadable"},
        {with("/settings/colourSymbols", "yes"), "settings.colourSymbols is not true or false"},
        {with("/settings/consentUsage", "maybe"), "settings.consentUsage is not \"yes\", \"no\" or null"},
        {with("/settings", nlohmann::json::array()), "settings is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        std::string why;
        EXPECT_FALSE(ProgressDocument::Import(c.Text, why));
        EXPECT_NE(why.find(c.Why), std::string::npos) << why;
        // A fault found late, such as one in the settings, must not leave an already applied
        // record behind.
        EXPECT_EQ(Stored(), before);
        EXPECT_FALSE(ColourSymbols::IsOn());
        EXPECT_TRUE(NotificationSwitch::IsOn());
        EXPECT_FALSE(PlayerPrefs::HasKey(Consent::ADS_KEY));
    }
}
} // namespace
