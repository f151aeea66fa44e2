#include <array>
#include <string>

#include "ads/ButtonRewardVideo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TemplateBuilder.h"
#include "engine/ui/Text.h"
#include "services/GameBalance.h"
#include "services/events/EventName.h"
#include "shell/AdditionButton.h"
#include "shell/dialogs/DialogTemplates.h"
#include "shell/dialogs/DialogWidgets.h"
#include "shell/effects/MyShaker.h"
#include "shell/shop/DialogShop.h"
#include "shell/shop/ThemeItem.h"

// Script paths of what a player taps, under GameController/DialogManager/Dialogs/DialogShop/Group:
//   ButtonHome, ButtonTube, ButtonThemes, ButtonRandom, ButtonAds,
//   SRTubes/Content/Tube<i> and SRThemes/Content/Theme<i> (i = 0..5).
namespace DialogTemplates {
namespace {
using namespace DialogWidgets;
using namespace Engine::TemplateBuilder;

// The card (ui/panel_shop, 1000 x 1300) sits below the tabs; the balance shares the tabs' row, clear
// of the play screen's top bar behind the dialog on every phone.
constexpr Engine::Vector2 CARD_SIZE{1000, 1300};
constexpr float CARD_Y = -60;
constexpr float CARD_TOP = CARD_Y + CARD_SIZE.y / 2;
constexpr float TITLE_Y = CARD_TOP - 75;
constexpr float CLOSE_INSET = 50; // keeps the close button on a 1080-wide screen
constexpr float CLOSE_SIZE = 160; // ui/button_round as drawn: a touch target of 48 CSS px and more on phones
constexpr Engine::Vector2 BALANCE_SIZE{310, 110};
constexpr Engine::Vector2 BALANCE_AT{205, 655}; // right of the tabs, left of the close button, over the card's top edge
constexpr Engine::Vector2 TAB_SIZE{260, 160};   // tall enough for the raised tab's foot to stay under the card
constexpr float TUBE_TAB_X = -360, THEME_TAB_X = -90;
constexpr Engine::Vector2 LIST_SIZE{900, 800};
constexpr float LIST_Y = 0;
constexpr Engine::Vector2 TILE_SIZE{270, 370};
constexpr float TILE_STEP_X = 300, TILE_STEP_Y = 400;
constexpr Engine::Vector2 PANEL_SIZE{230, 310};
constexpr float PANEL_Y = 10;
constexpr Engine::Vector2 BUTTON_SIZE{440, 150};
constexpr float BUTTON_Y = -570;
constexpr float BUTTON_FACE_Y = 9; // the pill's face sits above its darker edge

// The tube art is 160 x 440; its cavity's lower two layer slots (x 30..130, y 260..420) hold the swatch.
constexpr float TUBE_ICON_HEIGHT = 275;
constexpr float TUBE_ICON_SCALE = TUBE_ICON_HEIGHT / 440;

Engine::Image* Picture(const std::string& name, Engine::GameObject& parent, const std::string& sprite, Engine::Vector2 size,
                       Engine::Vector2 position, Engine::Color color = Engine::Color::White()) {
    Engine::Image* image = AddImage(*Child(name, parent, size, position), sprite, color);
    image->RaycastTarget = false;
    return image;
}

// A label the dialog rewrites: its shadow is its own, so it always matches the text.
Engine::Text* LiveLabel(Engine::GameObject& parent, const std::string& name, const std::string& content, float fontSize,
                        Engine::Vector2 box, Engine::Vector2 position) {
    Engine::Text* text = AddLabel(parent, name, content, fontSize, box, position, LIGHT_TEXT, false);
    text->ShadowColor = TEXT_SHADOW;
    return text;
}

Engine::Button* Tab(const std::string& name, Engine::GameObject& group, const std::string& label, float x, float y) {
    Engine::GameObject* object = Child(name, group, TAB_SIZE, {x, y});
    auto* button = AddButton(*object, "Sprites/ui/shop_tab");
    object->AddComponent<AdditionButton>();
    AddLabel(*object, "Label", label, 50, {TAB_SIZE.x - 30, 80}, {0, 32}, LIGHT_TEXT, true);
    return button;
}

ThemeItem* Tile(Engine::GameObject& content, int id, bool isTube) {
    float x = TILE_STEP_X * float(id % 3 - 1), y = TILE_STEP_Y * (id < 3 ? 0.5f : -0.5f);
    Engine::GameObject* object = Child((isTube ? "Tube" : "Theme") + std::to_string(id), content, TILE_SIZE, {x, y});
    auto* tile = object->AddComponent<ThemeItem>();
    tile->Id = id;
    tile->Type = isTube ? 0 : 1;
    tile->Button = AddButton(*object, "Sprites/ui/shop_tile");
    tile->ImageBackground = object->GetComponent<Engine::Image>(); // the button's face
    object->AddComponent<AdditionButton>();
    tile->ImageBackground2 = Picture("Panel", *object, "Sprites/ui/shop_tile_panel", PANEL_SIZE, {0, PANEL_Y});
    std::string index = std::to_string(id);
    if (isTube) {
        float swatchTop = (220 - 260) * TUBE_ICON_SCALE, swatchBottom = (220 - 420) * TUBE_ICON_SCALE;
        tile->ImageWater = Picture("Water", *object, "Sprites/ui/shop_liquid", {100 * TUBE_ICON_SCALE, swatchTop - swatchBottom},
                                   {0, PANEL_Y + (swatchTop + swatchBottom) / 2});
        tile->ImageIcon = Picture("Icon", *object, "Sprites/tubes/tube_" + index + "_normal",
                                  {160 * TUBE_ICON_SCALE, TUBE_ICON_HEIGHT}, {0, PANEL_Y});
    } else {
        // The theme's picture, cut to the panel: its full width, the middle of its height.
        Engine::GameObject* frame = Child("Frame", *object, PANEL_SIZE - Engine::Vector2{16, 16}, {0, PANEL_Y});
        frame->AddComponent<Engine::Mask>();
        float width = PANEL_SIZE.x - 16;
        tile->ImageIcon = Picture("Icon", *frame, "Sprites/backgrounds/theme_" + index, {width, width * 1920 / 1080}, {0, 0});
        tile->ImageWater = Picture("Water", *object, "Sprites/ui/shop_drop", {52, 64}, {-78, PANEL_Y - 112});
    }
    tile->ImageLock = Picture("Lock", *object, "Sprites/ui/padlock", {110, 110}, {0, PANEL_Y});
    tile->ImageCheck = Picture("Check", *object, "Sprites/ui/check", {84, 84}, {TILE_SIZE.x / 2 - 22, TILE_SIZE.y / 2 - 22});
    return tile;
}

Engine::ScrollRect* List(const std::string& name, Engine::GameObject& group, bool isTube, std::array<Engine::Ref<ThemeItem>, DialogShop::ITEM_COUNT>& tiles) {
    Engine::GameObject* viewport = Child(name, group, LIST_SIZE, {0, LIST_Y});
    viewport->AddComponent<Engine::Mask>();
    auto* scroll = viewport->AddComponent<Engine::ScrollRect>();
    Engine::GameObject* content = Child("Content", *viewport, LIST_SIZE);
    scroll->Content = &content->Transform();
    for (int id = 0; id < DialogShop::ITEM_COUNT; ++id) tiles[static_cast<size_t>(id)] = Tile(*content, id, isTube);
    return scroll;
}

// A pill button whose background (ImageBkg*) greys out while it cannot be used.
Engine::Button* ShopButton(const std::string& name, Engine::GameObject& group, const std::string& sprite, float x,
                           Engine::Ref<Engine::Image>& background) {
    Engine::GameObject* object = Child(name, group, BUTTON_SIZE, {x, BUTTON_Y});
    auto* button = AddButton(*object, sprite);
    background = object->GetComponent<Engine::Image>(); // the button's face
    object->AddComponent<AdditionButton>();
    return button;
}

void BuildShop(Engine::GameObject& root) {
    auto* shop = root.AddComponent<DialogShop>();
    root.Transform().StretchToParent();
    shop->BackgroundBlur = AddImage(*Stretched("BackgroundBlur", root), "Sprites/ui/pixel", BACKDROP);
    Engine::GameObject* group = Child("Group", root, {CARD_SIZE.x, 2 * (DialogShop::TAB_UP_Y + TAB_SIZE.y / 2)});
    shop->Group = &group->Transform();

    // The tabs go first so the card covers the foot of the lower one.
    shop->ButtonTube = Tab("ButtonTube", *group, "Tubes", TUBE_TAB_X, DialogShop::TAB_UP_Y);
    shop->ButtonThemes = Tab("ButtonThemes", *group, "Themes", THEME_TAB_X, DialogShop::TAB_DOWN_Y);
    Picture("Card", *group, "Sprites/ui/panel_shop", CARD_SIZE, {0, CARD_Y});
    shop->TextTitle = LiveLabel(*group, "TextTitle", DialogShop::TITLE_TUBE, 76, {600, 110}, {0, TITLE_Y});

    Engine::GameObject* balance = Child("Balance", *group, BALANCE_SIZE, BALANCE_AT);
    AddImage(*balance, "Sprites/ui/pill", INK)->RaycastTarget = false;
    shop->ImageCoin = Picture("ImageCoin", *balance, "Sprites/ui/coin", {88, 88}, {-BALANCE_SIZE.x / 2 + 52, 0});
    shop->TextCoin = LiveLabel(*balance, "TextCoin", "0", 56, {200, 90}, {40, 0});
    shop->BalanceShaker = balance->AddComponent<MyShaker>();

    shop->SRTubes = List("SRTubes", *group, true, shop->TubeItems);
    shop->SRThemes = List("SRThemes", *group, false, shop->ThemeItems);
    shop->SRThemes->GetGameObject().SetActive(false);

    shop->ButtonRandom = ShopButton("ButtonRandom", *group, "Sprites/ui/button_wide", -DialogShop::BUTTON_X, shop->ImageBkgRandom);
    Engine::GameObject& random = shop->ButtonRandom->GetGameObject();
    Picture("Icon", random, "Sprites/ui/icon_random", {96, 96}, {-150, BUTTON_FACE_Y});
    Picture("Coin", random, "Sprites/ui/coin", {72, 72}, {-50, BUTTON_FACE_Y});
    shop->TextPrice = LiveLabel(random, "TextPrice", std::to_string(Sloshkit::GameBalance{}.tubePrice), 64, {200, 100}, {90, BUTTON_FACE_Y});

    shop->ButtonAds = ShopButton("ButtonAds", *group, "Sprites/ui/button_wide_blue", DialogShop::BUTTON_X, shop->ImageBkgAds);
    Engine::GameObject& ads = shop->ButtonAds->GetGameObject();
    ads.AddComponent<Sloshkit::ButtonRewardVideo>()->placement = EventName::RwAdsBonusCoin;
    Picture("Icon", ads, "Sprites/ui/badge_ad", {88, 88}, {-150, BUTTON_FACE_Y});
    shop->TextReward = LiveLabel(ads, "Label", "+" + std::to_string(Sloshkit::GameBalance{}.coinReward), 64, {200, 100}, {10, BUTTON_FACE_Y});
    Picture("Coin", ads, "Sprites/ui/coin", {72, 72}, {150, BUTTON_FACE_Y});
    Engine::GameObject* rest = Child("Rest", ads, {190, 70}, {0, BUTTON_SIZE.y / 2 + 36});
    AddImage(*rest, "Sprites/ui/pill", INK.WithAlpha(0.85f))->RaycastTarget = false;
    shop->TextTime = LiveLabel(*rest, "TextTime", "00:00", 44, {170, 60}, {0, 0});
    rest->SetActive(false);

    Engine::Vector2 corner{CARD_SIZE.x / 2 - CLOSE_INSET, CARD_TOP - CLOSE_INSET};
    Engine::GameObject* home = Child("ButtonHome", *group, {CLOSE_SIZE, CLOSE_SIZE}, corner);
    shop->ButtonHome = AddButton(*home, "Sprites/ui/button_round");
    home->AddComponent<AdditionButton>();
    Picture("Icon", *home, "Sprites/ui/icon_close", {88, 88}, {0, 8});
    group->SetActive(false);
}
} // namespace

Engine::Prefab Shop() { return {"DialogShop", BuildShop}; }

} // namespace DialogTemplates
