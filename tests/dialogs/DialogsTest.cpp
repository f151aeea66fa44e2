/*
 * Drives the loading overlay, the options menu, the settings and the shop through their buttons,
 * and compares what they show with the player's data. Sound and vibration live in the DataGame
 * record, which a click changes in memory only, while colour symbols and reduced motion write to
 * store keys of their own at once. Most checks follow a Show and a short wait, since the panel and
 * its buttons come in with the entrance.
 */
#include <functional>

#include "DialogFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/dialogs/DialogLoad.h"
#include "shell/dialogs/DialogOption.h"
#include "puzzle/colours/ColourSymbols.h"
#include "shell/base/ReducedMotion.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/shop/DialogShop.h"

using DialogLoadTest = DialogFixture;

TEST_F(DialogLoadTest, ShowsThePlayersThemeAndAFallbackForOneThatDoesNotExist) {
    ExpectError("theme 6 does not exist");
    ExpectError("theme -1 does not exist");
    // Theme asked for, background shown, log lines expected. Themes 5 and 6 sit on either side of
    // the upper end and -1 lies below the lower one; both strays fall back to background 0 with
    // one line each.
    const struct {
        int Theme;
        int Shown;
        size_t LogLines;
    } cases[] = {{3, 3, 0}, {5, 5, 0}, {6, 0, 1}, {-1, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Theme);
        // Emptied in each round, so the count below belongs to this theme alone.
        Logged.clear();
        Preference::Instance().DataGame.DefaultTheme = c.Theme;
        DialogLoad& overlay = *Manager->DialogLoad();
        overlay.Show(nullptr);
        EXPECT_TRUE(overlay.GetGameObject().ActiveSelf());
        EXPECT_EQ(overlay.ImageBackground->Sprite, Art->SpritesBackground[static_cast<size_t>(c.Shown)]);
        EXPECT_EQ(Logged.size(), c.LogLines);
        // Three frames are 0.05 s, longer than the overlay's wait of 0.02 s, so no wait is left
        // running into the next round.
        Frames(3);
    }
}

TEST_F(DialogLoadTest, RunsItsActionOnceAfterTwoHundredthsOfGameTime) {
    int runs = 0;
    DialogLoad& overlay = *Manager->DialogLoad();
    overlay.Show([&] { ++runs; });
    Frames(1); // 1/60 s
    EXPECT_EQ(runs, 0);
    // After one frame 0.0167 s have passed, short of 0.02; after the second 0.0333 s, so the
    // action runs here. The ten frames that follow show that it isn't repeated.
    Frames(1);
    EXPECT_EQ(runs, 1);
    Frames(10);
    EXPECT_EQ(runs, 1);

    // With the time scale at 0 the ten frames add no game time, so the second action stays pending
    // and the count remains 1.
    Engine::Time::SetTimeScale(0);
    overlay.Show([&] { ++runs; });
    Frames(10);
    EXPECT_EQ(runs, 1) << "the wait runs on game time";
}

class DialogOptionTest : public DialogFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, as it provides the Manager used on the next line.
        DialogFixture::SetUp();
        Option = Manager->DialogOption();
        Option->Show();
        Seconds(0.3f); // started, and the panel with its buttons is in
    }
    DialogOption* Option = nullptr;
};

TEST_F(DialogOptionTest, EachButtonHidesTheMenuThenOpensItsWindowAndLogs) {
    const struct {
        // A pointer to member lets a row name its button; the loop applies it to Option when it
        // clicks.
        Engine::Ref<Engine::Button> DialogOption::*Button;
        const char* Event; // none for the close button
        bool OpensSettings;
        bool OpensShop;
        size_t OpenedUrls;
    } cases[] = {
        {&DialogOption::ButtonClose, nullptr, false, false, 0},
        {&DialogOption::ButtonSetting, "click_button_setting", true, false, 0},
        {&DialogOption::ButtonRate, "click_button_rate", false, false, 1},
        {&DialogOption::ButtonShop, "click_button_shop", false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Event ? c.Event : "close");
        Manager->HideAllDialog();
        Option->Show();
        Seconds(0.3f);
        // Cleared after the menu is shown and just before the click, so the events and opened
        // links counted below come from the click alone.
        Firebase::Analytics::ClearEvents();
        Engine::Recorder::Clear();

        (Option->*c.Button)->Click();
        EXPECT_FALSE(Option->GetGameObject().ActiveSelf());
        // The menu has hidden itself by now, so the count is 1 only when the click opened a
        // window: settings or shop give 1, rate and close give 0.
        EXPECT_EQ(Manager->GetNumberActiveDialog(), c.OpensSettings || c.OpensShop ? 1 : 0);
        // In a row that opens no settings this call may be the one that creates the dialog. It
        // comes up inactive, so the check holds either way.
        EXPECT_EQ(Manager->DialogSetting()->GetGameObject().ActiveSelf(), c.OpensSettings);
        EXPECT_EQ(Manager->DialogShop()->GetGameObject().ActiveSelf(), c.OpensShop);
        EXPECT_EQ(FirebaseEventNames(), c.Event ? std::vector<std::string>{c.Event} : std::vector<std::string>{});
        EXPECT_EQ(Engine::Recorder::Count("open-url", GameController::LinkGame()), c.OpenedUrls);
        // The line above counts openings of the game's own link and this one openings without
        // naming a link. Equal numbers mean that no other address was opened.
        EXPECT_EQ(Engine::Recorder::Count("open-url"), c.OpenedUrls);
    }
}

class DialogSettingTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        Setting = Manager->DialogSetting();
    }
    // What the row shows: the switch's sprite and its text.
    void ExpectSwitch(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::Text>& text, bool on) {
        Engine::Image* track = button->GetGameObject().GetComponentInChildren<Engine::Image>(true);
        EXPECT_EQ(track->Sprite, on ? Setting->OnSprite : Setting->OffSprite);
        EXPECT_EQ(text->Content, on ? "ON" : "OFF");
    }
    DialogSetting* Setting = nullptr;
};

TEST_F(DialogSettingTest, ShowReflectsTheRecordAndEachSwitchTogglesOnlyItsFlag) {
    DataGame& data = Preference::Instance().DataGame;
    // Set before Show, so that the two rows start out different: sound on, vibration off. Rows
    // that were swapped, or that showed a fixed default, would fail.
    data.IsVibrate = false;
    Setting->Show();
    Seconds(0.3f);
    // With the same sprite for both states the sprite check in ExpectSwitch would pass whatever
    // the switch showed.
    ASSERT_NE(Setting->OnSprite, Setting->OffSprite);
    ExpectSwitch(Setting->ButtonSound, Setting->TextOnOffSound, true);
    ExpectSwitch(Setting->ButtonVibrate, Setting->TextOnOffVibrate, false);

    Setting->ButtonSound->Click();
    EXPECT_FALSE(data.IsSound);
    EXPECT_FALSE(data.IsVibrate);
    ExpectSwitch(Setting->ButtonSound, Setting->TextOnOffSound, false);
    ExpectSwitch(Setting->ButtonVibrate, Setting->TextOnOffVibrate, false);

    // Vibration goes from off to on, and sound, switched off above, comes back on with its second
    // click. Each click flips the current value.
    Setting->ButtonVibrate->Click();
    Setting->ButtonSound->Click();
    EXPECT_TRUE(data.IsSound);
    EXPECT_TRUE(data.IsVibrate);
    ExpectSwitch(Setting->ButtonSound, Setting->TextOnOffSound, true);
    ExpectSwitch(Setting->ButtonVibrate, Setting->TextOnOffVibrate, true);

    Setting->ButtonClose->Click();
    EXPECT_FALSE(Setting->GetGameObject().ActiveSelf());
}

TEST_F(DialogSettingTest, FlippingASwitchDoesNotSave) {
    // The stored text is the yardstick for the end of the test, so it must hold something before
    // the switches are touched.
    const std::string stored = Engine::PlayerPrefs::GetString(Preference::DATA);
    ASSERT_FALSE(stored.empty()) << "a new player is saved once at load";
    Setting->Show();
    Seconds(0.3f);
    Setting->ButtonSound->Click();
    Setting->ButtonVibrate->Click();
    // A frame passes before the comparison, so a save made during the next frame would be noticed
    // too.
    Frames(1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Preference::DATA), stored);
}

// The colour symbols and reduced motion: off for a new player, kept under store keys of their own.
TEST_F(DialogSettingTest, TheOptionsOfTheirOwnKeysAreOffForANewPlayerAndLiveUnderThem) {
    // Lets both options run through the same steps. Button, Text and Key are references, so an
    // entry is good only while the dialog and the keys it refers to exist.
    struct Option {
        const char* Name;
        Engine::Ref<Engine::Button>& Button;
        Engine::Ref<Engine::Text>& Text;
        const std::string& Key;
        std::function<bool()> IsOn;
        std::function<void(bool)> Set;
    };
    const Option options[] = {
        {"colour symbols", Setting->ButtonSymbols, Setting->TextOnOffSymbols, ColourSymbols::STORE_KEY, ColourSymbols::IsOn, ColourSymbols::Set},
        {"reduce motion", Setting->ButtonMotion, Setting->TextOnOffMotion, ReducedMotion::STORE_KEY, ReducedMotion::IsSet, ReducedMotion::Set},
    };
    // Taken before the first click. These options must not find their way into the player's
    // record, so this text has to stay the same throughout.
    const std::string stored = Engine::PlayerPrefs::GetString(Preference::DATA);
    DataGame& data = Preference::Instance().DataGame;
    for (const Option& option : options) {
        SCOPED_TRACE(option.Name);
        Setting->Show();
        Seconds(0.3f);
        ExpectSwitch(option.Button, option.Text, false);
        EXPECT_FALSE(option.IsOn());

        option.Button->Click();
        EXPECT_TRUE(option.IsOn());
        // Read straight after the click, with no frame between: the switch writes its key at once,
        // unlike sound and vibration, which change only the record in memory.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(option.Key), 1);
        ExpectSwitch(option.Button, option.Text, true);
        // The other switches and the saved record are untouched.
        ExpectSwitch(Setting->ButtonSound, Setting->TextOnOffSound, data.IsSound);
        ExpectSwitch(Setting->ButtonVibrate, Setting->TextOnOffVibrate, data.IsVibrate);
        EXPECT_EQ(Engine::PlayerPrefs::GetString(Preference::DATA), stored);

        // Shown again, the dialog reads the store, not its own last state.
        Setting->Hide();
        option.Set(false);
        Setting->Show();
        // No wait is needed after Show, as the switch is already set when Show returns. It stood
        // at ON when the dialog was hidden, so OFF proves a fresh read.
        ExpectSwitch(option.Button, option.Text, false);
        Setting->Hide();
    }
    // The rows in order from the top: sound, vibration, symbols, motion.
    float sound = Setting->ButtonSound->Transform().AnchoredPosition.y;
    float vibrate = Setting->ButtonVibrate->Transform().AnchoredPosition.y;
    float symbols = Setting->ButtonSymbols->Transform().AnchoredPosition.y;
    float motion = Setting->ButtonMotion->Transform().AnchoredPosition.y;
    // A larger y is higher up, so the order from the top is a falling y.
    EXPECT_GT(sound, vibrate);
    EXPECT_GT(vibrate, symbols);
    EXPECT_GT(symbols, motion);
}

// The system's wish for less motion calms the effects without the player's setting, and the
// switch shows the player's own choice only.
TEST_F(DialogSettingTest, TheSystemsWishForLessMotionCountsWithoutTheSwitch) {
    ReducedMotion::SetSystemPreference(true);
    EXPECT_TRUE(ReducedMotion::IsOn());
    // IsOn answers whether effects are calmed, for either reason; IsSet answers only for the
    // player's choice. Code that draws the switch must use the second, or the system's wish would
    // look like a stored setting.
    EXPECT_FALSE(ReducedMotion::IsSet());
    Setting->Show();
    Seconds(0.3f);
    ExpectSwitch(Setting->ButtonMotion, Setting->TextOnOffMotion, false);
    ReducedMotion::SetSystemPreference(false);
    // Once the wish is withdrawn, only the player's setting is left, and that is still off.
    EXPECT_FALSE(ReducedMotion::IsOn());
}

using DialogShopOffStageTest = DialogFixture;

// The shop is opened and closed here with no stage in play. It shows its first page, the tubes at
// 500, and closing it must work without the stage and without a log line.
TEST_F(DialogShopOffStageTest, ClosingWithNoPlayStageIsQuiet) {
    DialogShop& shop = *Manager->DialogShop();
    shop.Show();
    Seconds(0.3f);
    EXPECT_TRUE(shop.GetGameObject().ActiveSelf());
    EXPECT_EQ(shop.TextTitle->Content, "TUBE");
    EXPECT_EQ(shop.TextPrice->Content, "500");
    shop.ButtonHome->Click();
    EXPECT_FALSE(shop.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Logged.empty());
}
