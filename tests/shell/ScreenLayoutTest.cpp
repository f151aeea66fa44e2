/*
 * Measures how the play screen and its dialogs fill screens of many shapes, working in world
 * units. Each test starts a level, sets a screen size and an optional safe area on the platform,
 * runs a few frames so the layout can follow, and compares world rectangles. The fixture's helpers
 * turn the screen into such a rectangle, gather the visible graphics of the two bars and convert a
 * button's size back to pixels. Since the screen set last stays in force, the order of the calls
 * inside a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "sdk/notifications/DeviceNotifications.h"
#include "sdk/notifications/NotificationToast.h"
#include "puzzle/UIPlay.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/Popup.h"
#include "shell/PrefabController.h"
#include "shell/dialogs/DialogLoad.h"
#include "shell/dialogs/DialogOption.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/effects/MyShaker.h"
#include "shell/helpers/DialogScaler.h"
#include "shell/shop/DialogShop.h"
#include "support/GameFixture.h"
#include "support/WorldRects.h"

// What the play screen and the dialogs take of screens of every shape: tablets and turned phones
// use their width, and phones held upright keep the portrait design.
namespace {
// Each entry is wider than tall. The notification test picks entries 0 and 2 by index, so
// reordering the list changes what it covers.
const WorldRects::ScreenCase WIDE_SCREENS[] = {
    {"tablet turned", {2048, 1536}, std::nullopt},
    {"large tablet turned", {2732, 2048}, std::nullopt},
    {"phone browser turned", {844, 390}, std::nullopt},
    {"desktop", {1920, 1080}, std::nullopt},
    {"notched phone turned", {2400, 1080}, Engine::Rect{132, 63, 2136, 1017}},
};

class ScreenLayoutTest : public GameFixture {
protected:
    // Leaving out the safe area clears the one set before, so a notch never carries over from the
    // previous screen. The frames give the layout time to react to the new size.
    void ShowScreen(Engine::Vector2 screen, std::optional<Engine::Rect> safe = std::nullopt) {
        Platform->Screen = screen;
        Platform->Safe = safe;
        Frames(2);
    }
    // The whole screen in world units.
    Engine::Rect ScreenRect() const {
        // The world's height is fixed and its width follows the screen's shape: 1920 by 1080 gives
        // a width of 16/9 of the height. The origin is the centre of the screen.
        float width = Engine::Canvas::WORLD_HEIGHT * Platform->Screen.x / Platform->Screen.y;
        return {-width / 2, -Engine::Canvas::WORLD_HEIGHT / 2, width, Engine::Canvas::WORLD_HEIGHT};
    }
    // A theme's picture covers the screen, with at least 95 % of its height on it (the ground and
    // the sky keep their scenery) and, for a wide cut, its portrait middle wholly on it.
    void ExpectSceneryShown(const Engine::Image& background, int theme, bool wide, const std::string& what) {
        const PrefabController& art = *GameController::PrefabController;
        const size_t index = static_cast<size_t>(theme);
        EXPECT_EQ(background.Sprite, wide ? art.SpritesBackgroundWide[index] : art.SpritesBackground[index]) << what;
        Engine::Rect picture = WorldRects::Of(background.Transform()), screen = ScreenRect();
        // The first rectangle must lie within the second: here the screen within the picture, in
        // the dialog test the panel within the screen.
        EXPECT_TRUE(WorldRects::Inside(screen, picture)) << what << ": the picture leaves part of the screen bare";
        // The picture may be at most 1/0.95, about 1.05 times, as high as the screen, so little of
        // it is cropped above and below.
        EXPECT_GE(screen.height / picture.height, 0.95f) << what;
        if (wide) {
            // Gives the world width of the picture's middle 1080 native pixels. For a picture 2160
            // pixels wide that would be half its width, and this half must fit across the screen.
            EXPECT_LE(picture.width * 1080 / background.Sprite->NativeSize.x, screen.width + WorldRects::SLACK) << what;
        }
    }
    static DialogManager& Dialogs() { return *GameController::DialogManager; }
    UIPlay& Ui() { return *Play()->UiPlay; }
    // Every shown picture and text of the play screen's two bars.
    std::vector<Engine::Graphic*> HudGraphics() {
        std::vector<Engine::Graphic*> graphics;
        Ui().TopBar->GetComponentsInChildren(graphics);
        Ui().BottomBar->GetComponentsInChildren(graphics);
        // Hidden graphics take no room on the screen, so a dialog may lie over their place without
        // failing the check.
        std::erase_if(graphics, [](Engine::Graphic* g) { return !g->GetGameObject().ActiveInHierarchy(); });
        return graphics;
    }
    void ExpectClearOfTheHud(const Engine::RectTransform& cover, const std::string& what) {
        const Engine::Rect rect = WorldRects::Of(cover);
        for (const Engine::Graphic* graphic : HudGraphics())
            EXPECT_FALSE(WorldRects::Overlap(rect, WorldRects::Of(graphic->Transform())))
                << what << " covers " << graphic->GetGameObject().Name;
    }
    // A button's touch target in CSS pixels (one to a screen pixel, as in a phone's browser).
    float TargetCss(const Engine::Button& button) const {
        // The screen's pixel height spans WORLD_HEIGHT, which gives the scale from world units to
        // pixels. The shorter side counts, because a wide but flat button is still hard to hit.
        Engine::Rect rect = WorldRects::Of(button.Transform());
        return std::min(rect.width, rect.height) * Platform->Screen.y / Engine::Canvas::WORLD_HEIGHT;
    }
};

TEST_F(ScreenLayoutTest, TheThemeCoversEveryScreenWithItsScenery) {
    StartAt(7);
    Engine::Image& background = *Play()->UiPlay->ImageBackground;
    for (int theme : {0, 3}) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        Preference::Instance().DataGame.DefaultTheme = theme;
        // Writing the theme into the record does not redraw anything by itself; the refresh puts
        // its picture on the background.
        Play()->RefreshThemes();
        ShowScreen({1080, 1920});
        ExpectSceneryShown(background, theme, false, "upright phone");
        ShowScreen({1080, 2400}, Engine::Rect{0, 132, 1080, 2148});
        ExpectSceneryShown(background, theme, false, "tall phone");
        for (const auto& s : WIDE_SCREENS) {
            ShowScreen(s.Screen, s.Safe);
            ExpectSceneryShown(background, theme, true, s.Name);
        }
    }
    // The loading overlay draws the same picture.
    Dialogs().DialogLoad()->Show(nullptr);
    Frames(2);
    // Theme 3 and the last wide screen are still in force from the loops above, hence the wide cut
    // of theme 3.
    ExpectSceneryShown(*Dialogs().DialogLoad()->ImageBackground, 3, true, "loading overlay");
}

TEST_F(ScreenLayoutTest, OnWideScreensTheDialogsTakeAtLeastTwoFifthsOfTheShortSide) {
    StartAt(7);
    const struct {
        const char* Name;
        Popup* (*Open)(DialogManager&);
    } dialogs[] = {
        {"options", [](DialogManager& m) -> Popup* { return m.DialogOption(); }},
        {"settings", [](DialogManager& m) -> Popup* { return m.DialogSetting(); }},
        {"shop", [](DialogManager& m) -> Popup* { return m.DialogShop(); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.Name);
        Popup& popup = *d.Open(Dialogs());
        popup.Show();
        // The dialog is already open when the screen changes, here and in the loop below, so its
        // size has to follow the screen while it is shown.
        ShowScreen({1080, 1920});
        Seconds(1);
        EXPECT_FLOAT_EQ(popup.Transform().LocalScale.x, 1) << "an upright phone keeps the design size";
        for (const auto& s : WIDE_SCREENS) {
            ShowScreen(s.Screen, s.Safe);
            Engine::Rect panel = WorldRects::Of(*popup.Group), screen = ScreenRect();
            // On these wide screens the short side is the height, so the shares below are shares
            // of WORLD_HEIGHT.
            const float shortSide = std::min(screen.width, screen.height);
            EXPECT_GE(std::min(panel.width, panel.height), 0.4f * shortSide) << s.Name;
            // It grows to use the screen: its long side takes the share the scaler gives it.
            EXPECT_GE(std::max(panel.width, panel.height), DialogScaler::SHORT_SIDE_SHARE * shortSide - 1e-3f) << s.Name;
            EXPECT_TRUE(WorldRects::Inside(panel, screen)) << s.Name;
        }
        popup.Hide();
    }
}
TEST_F(ScreenLayoutTest, TheShopsBalanceCoversNothingOfThePlayScreensBars) {
    StartAt(24); // a two-digit level number
    DialogShop& shop = *Dialogs().DialogShop();
    shop.Show();
    Seconds(1);
    const WorldRects::ScreenCase phones[] = {
        {"phone", {1080, 1920}, std::nullopt},
        {"small phone", {720, 1280}, std::nullopt},
        {"notched tall phone", {1080, 2400}, Engine::Rect{0, 132, 1080, 2148}},
    };
    for (const auto& s : phones) {
        // The shop stays open through both loops, so its balance has to find a clear place again
        // after each change of shape.
        ShowScreen(s.Screen, s.Safe);
        ExpectClearOfTheHud(shop.BalanceShaker->Transform(), s.Name);
    }
    for (const auto& s : WIDE_SCREENS) {
        ShowScreen(s.Screen, s.Safe);
        ExpectClearOfTheHud(shop.BalanceShaker->Transform(), s.Name);
    }
}

TEST_F(ScreenLayoutTest, TheShopsAdButtonStandsInTheMiddleWhenNothingIsLeftToBuy) {
    StartAt(7);
    DialogShop& shop = *Dialogs().DialogShop();
    shop.Show();
    Seconds(1);
    const float middle = shop.Group->WorldCenter().x;
    EXPECT_GT(shop.ButtonAds->Transform().WorldCenter().x, middle + 0.1f) << "beside the random button";
    DataGame& data = Preference::Instance().DataGame;
    // Marks all the tubes as owned directly in the record, so the shop has to be told to read it
    // again. Only the tubes are marked: the themes stay locked, which the end of the test relies
    // on.
    for (int i = 0; i < DataGame::MaxTheme(); ++i) data.TubeStatus[static_cast<size_t>(i)] = true;
    shop.RefrestInfo();
    ASSERT_FALSE(shop.ButtonRandom->GetGameObject().ActiveSelf());
    EXPECT_NEAR(shop.ButtonAds->Transform().WorldCenter().x, middle, 1e-4f);
    shop.ButtonThemes->Click(); // locked themes left: the pair again
    Seconds(0.5f);
    EXPECT_TRUE(shop.ButtonRandom->GetGameObject().ActiveSelf());
    EXPECT_GT(shop.ButtonAds->Transform().WorldCenter().x, middle + 0.1f);
}

TEST_F(ScreenLayoutTest, EveryCloseButtonIsAFortyEightCssPixelTargetOnAPhone) {
    StartAt(7);
    // Set before any dialog opens. At this height a 48 pixel target is 48/844 of the screen, a
    // little under 6 % of WORLD_HEIGHT.
    ShowScreen({390, 844}); // a phone's browser, upright
    struct Case {
        const char* Name;
        Popup* Dialog;
        Engine::Button* Close;
    };
    DialogOption& options = *Dialogs().DialogOption();
    DialogSetting& settings = *Dialogs().DialogSetting();
    DialogShop& shop = *Dialogs().DialogShop();
    // The shop has no ButtonClose in this list; its ButtonHome is measured in that role.
    for (const Case& c : {Case{"options", &options, options.ButtonClose.Get()}, Case{"settings", &settings, settings.ButtonClose.Get()},
                          Case{"shop", &shop, shop.ButtonHome.Get()}}) {
        c.Dialog->Show();
        Seconds(1);
        EXPECT_GE(TargetCss(*c.Close), 48) << c.Name;
        c.Dialog->Hide();
    }
}

TEST_F(ScreenLayoutTest, TheBottomBarStaysCentredWhenTheExtraTubeIsUsed) {
    StartAt(7);
    auto centreX = [](const Engine::Button* button) { return button->Transform().WorldCenter().x; };
    const float middle = Ui().BottomBar->Transform().WorldCenter().x;
    EXPECT_NEAR(centreX(Ui().ButtonHint.Get()), middle, 1e-4f) << "three buttons, the hint in the middle";
    Ui().RewardMoreBottle();
    // The reward hides the extra tube's button, and the bar gets a frame to place the remaining
    // two before they are measured.
    Frames(1);
    ASSERT_FALSE(Ui().ButtonMoreBotte->GetGameObject().ActiveSelf());
    // With two buttons neither stands in the middle, so the midpoint between them is compared
    // instead. Centres at -1 and 1 around a middle of 0, for example, would pass.
    EXPECT_NEAR((centreX(Ui().ButtonUndo.Get()) + centreX(Ui().ButtonHint.Get())) / 2, middle, 1e-4f) << "the two left";
    EXPECT_LT(centreX(Ui().ButtonUndo.Get()), centreX(Ui().ButtonHint.Get()));
    Play()->StartGame(); // the next board offers the tube again
    Frames(1);
    EXPECT_NEAR(centreX(Ui().ButtonHint.Get()), middle, 1e-4f);
}

TEST_F(ScreenLayoutTest, ADeliveredNotificationCoversNothingOfTheTopBar) {
    StartAt(7);
    auto* toast = Engine::SceneManager::FindObjectOfType<Notifications::NotificationToast>();
    ASSERT_NE(toast, nullptr);
    for (const auto& s : {WorldRects::ScreenCase{"phone", {1080, 1920}, std::nullopt},
                          WorldRects::ScreenCase{"notched tall phone", {1080, 2400}, Engine::Rect{0, 132, 1080, 2148}},
                          WIDE_SCREENS[0], WIDE_SCREENS[2]}) {
        ShowScreen(s.Screen, s.Safe);
        // The bar's resting height depends on the screen, so it is taken anew for each one, and
        // before the toast is queued because the bar gives way while the banner shows.
        const float resting = Ui().TopBar->Transform().WorldCenter().y;
        toast->Enqueue("Your daily gift is here", "Come back and play");
        Frames(2);
        Engine::GameObject& banner = *toast->GetGameObject().Find("Banner");
        ASSERT_TRUE(banner.ActiveSelf()) << s.Name;
        ExpectClearOfTheHud(banner.Transform(), s.Name);
        // The extra tenth of a second puts the check past the end of the toast's time, when the
        // banner must be gone and the bar back in place.
        Seconds(float(Notifications::Device::TOAST_SECONDS) + 0.1f);
        EXPECT_FALSE(banner.ActiveSelf()) << s.Name;
        EXPECT_NEAR(Ui().TopBar->Transform().WorldCenter().y, resting, 1e-4f) << s.Name << ": the bar is back";
    }
}
} // namespace
