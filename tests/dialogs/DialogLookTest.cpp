#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "DialogFixture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "shell/dialogs/DialogLoad.h"
#include "shell/dialogs/DialogOption.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/dialogs/DialogWidgets.h"
#include "shell/shop/DialogShop.h"
#include "shell/shop/ThemeItem.h"
#include "support/OffscreenView.h"

// The dialogs drawn by the real renderer over a theme background. With TINTROVE_DIALOG_SHOTS set
// to a folder, every drawn frame is also written there as a PNG to look at.
class DialogLookTest : public DialogFixture, protected OffscreenView {
protected:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    void SetUp() override {
        DialogFixture::SetUp();
        Platform->Screen = {float(WIDTH), float(HEIGHT)};
        Engine::GameObject* stage = MakeCanvas(0);
        auto* background = Engine::GameObject::Create("Background", stage)->AddComponent<Engine::Image>();
        background->Transform().StretchToParent();
        background->Sprite = Art->SpritesBackground[0];
        ASSERT_TRUE(OpenView(WIDTH, HEIGHT));
    }
    void TearDown() override {
        CloseView();
        DialogFixture::TearDown();
    }

    void Render(const std::string& shot) {
        RenderView();
        SaveViewIfAsked("TINTROVE_DIALOG_SHOTS", shot);
    }
    // Brightness (0..255) at a point given in canvas units from the centre.
    int Brightness(Engine::Vector2 canvas) const {
        SDL_Color c = Pixel(canvas);
        return (c.r + c.g + c.b) / 3;
    }
    SDL_Color Pixel(Engine::Vector2 canvas) const {
        Engine::Vector2 pixel = Engine::Canvas::WorldToScreen(Root->Transform().WorldMatrix().Apply(canvas));
        return Target->PixelAt(int(pixel.x), int(pixel.y));
    }
    // The centre of a widget, in canvas units from the canvas centre.
    Engine::Vector2 CentreOf(const Engine::Component& widget) const {
        return Root->Transform().WorldMatrix().Inverse().Apply(widget.Transform().WorldCenter());
    }
};

TEST_F(DialogLookTest, PopupsFadeTheirBackdropInUnderTheirCard) {
    const Engine::Vector2 corner{-500, -900};
    Render("backdrop_only");
    int undimmed = Brightness(corner);
    ASSERT_GT(undimmed, 40);

    const struct {
        const char* Name;
        Popup* (*Open)(DialogManager&);
    } dialogs[] = {
        {"option", [](DialogManager& m) -> Popup* { return m.DialogOption(); }},
        {"setting", [](DialogManager& m) -> Popup* { return m.DialogSetting(); }},
        {"shop", [](DialogManager& m) -> Popup* { return m.DialogShop(); }},
    };
    Preference::Instance().DataGame.IsVibrate = false; // one switch of each look
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.Name);
        Manager->HideAllDialog();
        Popup& popup = *d.Open(*Manager);
        popup.Show();
        Frames(3);
        Render(std::string(d.Name) + "_entering");
        int entering = Brightness(corner);
        Seconds(0.4f);
        Render(std::string(d.Name) + "_settled");
        int settled = Brightness(corner);
        EXPECT_LT(settled, entering);
        EXPECT_NEAR(settled, undimmed * (1 - DialogWidgets::BACKDROP.a), 12);
        // The card's white body, just inside its left edge (the panel is centred on the canvas).
        EXPECT_GT(Brightness({-popup.Group->Size().x / 2 + 20, -40}), 225);
    }
}

TEST_F(DialogLookTest, TheLoadingOverlayShowsTheThemeFullScreen) {
    Preference::Instance().DataGame.DefaultTheme = 3;
    Manager->DialogLoad()->Show(nullptr);
    Frames(10);
    Render("load");
    // The night theme is dark everywhere but its moon and stars, unlike the dusk stage behind.
    EXPECT_LT(Brightness({-500, -900}), 80);
}

TEST_F(DialogLookTest, TheShopGreysWhatCannotBeUsedAndTintsTilesByLockState) {
    DialogShop& shop = *Manager->DialogShop();
    shop.Show();
    Seconds(0.5f);
    Render("shop_new_player");
    auto greyish = [](SDL_Color c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12; };
    // A spot on the random button's face beside its icons, and on each tile's inner panel beside its picture.
    Engine::Vector2 randomFace = CentreOf(*shop.ButtonRandom) + Engine::Vector2{0, 50};
    Engine::Vector2 panelSide{-100, 0};
    EXPECT_TRUE(greyish(Pixel(randomFace))) << "too few coins";
    SDL_Color owned = Pixel(CentreOf(*shop.TubeItems[0]) + panelSide);
    EXPECT_GT(owned.r - owned.b, 40) << "an owned skin sits on cream";
    EXPECT_TRUE(greyish(Pixel(CentreOf(*shop.TubeItems[1]) + panelSide))) << "a locked skin sits on grey";

    Preference::Instance().DataGame.Coin = 500;
    shop.RefreshTime();
    Render("shop_with_coins");
    SDL_Color random = Pixel(randomFace);
    EXPECT_GT(random.g - random.r, 40) << "green once it can be paid";
}

TEST_F(DialogLookTest, ALockedThemeShowsItsPictureDimmedUnderThePadlock) {
    DialogShop& shop = *Manager->DialogShop();
    shop.Show();
    Seconds(0.5f);
    shop.ButtonThemes->Click();
    Seconds(0.5f);
    ASSERT_TRUE(shop.SRThemes->GetGameObject().ActiveSelf());
    // Spots of each tile's picture away from its padlock and its drop.
    const Engine::Vector2 spots[] = {{-60, 90}, {60, -60}};
    auto sample = [&](const char* shot) {
        Render(shot);
        std::vector<SDL_Color> seen;
        for (int id = 1; id < DialogShop::ITEM_COUNT; ++id)
            for (Engine::Vector2 spot : spots) seen.push_back(Pixel(CentreOf(*shop.ThemeItems[static_cast<size_t>(id)]) + spot));
        return seen;
    };
    const std::vector<SDL_Color> locked = sample("themes_locked");
    for (int id = 1; id < DialogShop::ITEM_COUNT; ++id) Preference::Instance().DataGame.ThemeStatus[static_cast<size_t>(id)] = true;
    shop.RefrestInfo();
    const std::vector<SDL_Color> owned = sample("themes_owned");
    const float dim = ThemeItem::THEME_ICON_LOCKED.r;
    for (size_t i = 0; i < locked.size(); ++i) {
        SCOPED_TRACE("theme " + std::to_string(1 + i / 2) + ", spot " + std::to_string(i % 2));
        EXPECT_NEAR(locked[i].r, dim * owned[i].r, 8);
        EXPECT_NEAR(locked[i].g, dim * owned[i].g, 8);
        EXPECT_NEAR(locked[i].b, dim * owned[i].b, 8);
    }
}
