#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/progress/DataGame.h"
#include "shell/Popup.h"

namespace Engine {
class Image;
class ScrollRect;
class Text;
} // namespace Engine
class MyShaker;
class ThemeItem;

// The shop: two tabs of six tiles (tube skins, background themes). Coins come from a rewarded ad
// that then rests; the random button pays the tab's price and a short roulette over the locked
// tiles unlocks and selects one. Closing the shop applies the selection to the board.
class DialogShop : public Popup {
public:
    static constexpr int ITEM_COUNT = DataGame::MaxTheme();
    static constexpr int AD_FLYING_COINS = 20;
    static constexpr float TAB_UP_Y = 666;
    static constexpr float TAB_DOWN_Y = 640;
    static constexpr float TAB_MOVE_TIME = 0.1f;
    static constexpr float BUTTON_X = 230; // the random and the ad buttons, either side of the centre
    static constexpr int ROULETTE_STEPS = 10;
    static constexpr float ROULETTE_STEP_TIME = 0.15f;
    static constexpr float WIN_SCALE = 1.05f;
    static constexpr float WIN_SCALE_TIME = 0.3f;
    static constexpr Engine::Color LIT{0, 1, 0, 1};
    // A random pressed with too few coins shakes the balance: the price is what is missing.
    static constexpr float SHORT_SHAKE_FORCE = 14; // local units
    static constexpr float SHORT_SHAKE_TIME = 0.3f;
    static constexpr float SHORT_SHAKE_DAMPER = 0.88f;
    static inline const std::string TITLE_TUBE = "TUBE";
    static inline const std::string TITLE_THEMES = "THEMES";
    static inline const std::string EVENT_TUBE = "click_button_tube";
    static inline const std::string EVENT_THEMES = "click_button_themes";
    static inline const std::string EVENT_AD = "watchads_coin";
    // Runs when the shop closes. The board lives above the shop, so the game's root sets it to
    // redraw the board with the chosen skin and theme.
    static inline std::function<void()> Closed;

    Engine::Ref<Engine::Button> ButtonHome;
    Engine::Ref<Engine::Text> TextCoin;
    Engine::Ref<Engine::Image> ImageCoin;
    Engine::Ref<MyShaker> BalanceShaker;
    Engine::Ref<Engine::Button> ButtonTube;
    Engine::Ref<Engine::Button> ButtonThemes;
    Engine::Ref<Engine::Text> TextTitle;
    Engine::Ref<Engine::Text> TextPrice;
    bool IsTubeShop = true;
    Engine::Ref<Engine::ScrollRect> SRTubes;
    Engine::Ref<Engine::ScrollRect> SRThemes;
    std::array<Engine::Ref<ThemeItem>, ITEM_COUNT> TubeItems;
    std::array<Engine::Ref<ThemeItem>, ITEM_COUNT> ThemeItems;
    Engine::Ref<Engine::Button> ButtonRandom;
    Engine::Ref<Engine::Button> ButtonAds;
    Engine::Ref<Engine::Image> ImageBkgAds;
    Engine::Ref<Engine::Image> ImageBkgRandom;
    Engine::Ref<Engine::Text> TextTime;
    Engine::Ref<Engine::Text> TextReward; // the coins the ad pays

    void Show() override;
    void Hide() override;
    void RefrestInfo();
    void RefreshTime();
    // The prices and the reward are the remote balance's ("Balance").
    int PriceRandom() const;
    // A random locked item of the current tab other than `excetpId`, or -1.
    int RandomUnlock(int excetpId) const;
    bool IsSpinning() const { return _isSpin; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void RefreshForShow() override;

private:
    void OnTubeTab() { SwitchTab(true); }
    void OnThemesTab() { SwitchTab(false); }
    void SwitchTab(bool toTube);
    void OnAds();
    static void GrantAdReward(Engine::Ref<DialogShop> shop);
    void OnRandom();
    // The tiles of the current tab the roulette lights, in order, the last being the one it wins:
    // up to ten locked tiles, never the same twice running; empty when none is locked.
    std::vector<int> RouletteSteps() const;
    // Shows the steps of a purchase already made; it keeps the kind it started with, whatever
    // tab is shown meanwhile.
    Engine::Routine _StartRandom(bool isTube, std::vector<int> steps);
    void EndSpin();
    void LightTile(bool isTube, int id, Engine::Color color) const;

    bool _isSpin = false;
    float _oneSecond = 0;
    bool _spinIsTube = true;
    int _spinLit = -1; // the tile the roulette lights now, or -1
};
