/*
 * Runs the shop dialog: tabs, coin ad, random purchase and the roulette that presents it. A
 * purchase is settled and saved first, and the roulette only replays a list of tiles drawn
 * beforehand, so it can be cut short at any point without changing the outcome. While it runs, tab
 * switches and further purchases are refused. Prices and rewards are read from the current balance
 * at each use, and the tiles, buttons and timer are redrawn from the saved data and the game's ad
 * timer.
 */
#include "shell/shop/DialogShop.h"

#include <vector>

#include "ads/AdsController.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "puzzle/progress/Preference.h"
#include "services/AnalyticsController.h"
#include "services/GameBalance.h"
#include "services/events/EventName.h"
#include "shell/AudioController.h"
#include "shell/base/DataResources.h"
#include "shell/base/FormatUtil.h"
#include "shell/GameController.h"
#include "shell/PrefabController.h"
#include "shell/effects/MyShaker.h"
#include "shell/shop/CoinAdRest.h"
#include "shell/shop/ShopItems.h"
#include "shell/shop/ThemeItem.h"

namespace {
namespace Audio = DATA_RESOURCES::AUDIO;

DataGame& Data() { return Preference::Instance().DataGame; }

void Log(const std::string& event) {
    if (AnalyticsController* analytics = GameController::AnalyticsController.Get()) analytics->LogEvent(event);
}

void PlaySound(const char* path) {
    if (AudioController* audio = GameController::AudioController.Get()) audio->PlayOneShot(path);
}

// Without a prefab controller the engine's own grey material stands in, so buttons can still look
// disabled.
Engine::Material GreyMaterial() {
    PrefabController* art = GameController::PrefabController.Get();
    return art ? art->GrayScaleMaterial : Engine::Material::GrayScale;
}

void SetGrey(const Engine::Ref<Engine::Image>& image, bool grey) {
    if (image) image->Material = grey ? GreyMaterial() : Engine::Material::Normal;
}
} // namespace

void DialogShop::Start() {
    Listen<DialogShop>(ButtonHome, *this, &DialogShop::Hide);
    Listen<DialogShop>(ButtonTube, *this, &DialogShop::OnTubeTab);
    Listen<DialogShop>(ButtonThemes, *this, &DialogShop::OnThemesTab);
    Listen<DialogShop>(ButtonAds, *this, &DialogShop::OnAds);
    Listen<DialogShop>(ButtonRandom, *this, &DialogShop::OnRandom);
}

int DialogShop::PriceRandom() const {
    const Sloshkit::GameBalance balance = Sloshkit::GameBalance::Current();
    return IsTubeShop ? balance.tubePrice : balance.themePrice;
}

void DialogShop::Show() {
    Popup::Show();
    RefreshForShow();
}

void DialogShop::RefreshForShow() {
    // A fetch may have changed the balance since the shop was last open.
    if (TextPrice) TextPrice->Content = std::to_string(PriceRandom());
    if (TextReward) TextReward->Content = "+" + std::to_string(Sloshkit::GameBalance::Current().coinReward);
    RefrestInfo();
    RefreshTime();
}

void DialogShop::Hide() {
    Popup::Hide(); // a roulette still running ends at once (OnDisable)
    if (Closed) Closed();
}

void DialogShop::OnDisable() {
    // The roulette routine has just been stopped with its object; what it showed is owned already.
    if (_isSpin) EndSpin();
}

void DialogShop::Update() {
    // The balance is written every frame, so it follows coins added from anywhere; the ad timer
    // needs refreshing only about once a second.
    if (TextCoin) TextCoin->Content = std::to_string(Data().Coin);
    _oneSecond += Engine::Time::DeltaTime();
    if (_oneSecond > 1) {
        _oneSecond = 0;
        RefreshTime();
    }
}

void DialogShop::RefrestInfo() {
    for (auto& tile : TubeItems)
        if (tile) tile->RefreshInfo();
    for (auto& tile : ThemeItems)
        if (tile) tile->RefreshInfo();
    // The random button depends on the shown tab alone, so it can vanish on one tab and return on
    // the other.
    int unlocked = IsTubeShop ? Data().NumUnlockTube() : Data().NumUnlockTheme();
    const bool canBuy = unlocked < DataGame::MaxTheme();
    if (ButtonRandom) ButtonRandom->GetGameObject().SetActive(canBuy);
    // With nothing left to buy, the ad button stands alone in the middle.
    if (ButtonAds) ButtonAds->Transform().AnchoredPosition.x = canBuy ? BUTTON_X : 0;
    // With every item owned coins buy nothing, unless wins pay coins too (then they may come back
    // as a goal of their own).
    const bool allOwned = Data().NumUnlockTube() == DataGame::MaxTheme() && Data().NumUnlockTheme() == DataGame::MaxTheme();
    if (ButtonAds) ButtonAds->GetGameObject().SetActive(!allOwned || Sloshkit::GameBalance::Current().coinsPerWin > 0);
}

void DialogShop::RefreshTime() {
    GameController* game = GetGameController();
    float rest = game ? game->TimeRWAds : 0;
    // The label's parent is what gets shown and hidden, so anything placed beside the text goes
    // with it.
    Engine::GameObject* timer = TextTime ? TextTime->GetGameObject().Parent() : nullptr;
    if (rest <= 0) {
        if (timer) timer->SetActive(false);
        SetGrey(ImageBkgAds, false);
    } else {
        if (timer) timer->SetActive(true);
        if (TextTime) TextTime->Content = FormatUtil::FormatTime(static_cast<std::int64_t>(rest), false);
        SetGrey(ImageBkgAds, true);
    }
    // This greys the button but does not disable it: a press with too few coins still reaches
    // OnRandom, which shakes the balance.
    SetGrey(ImageBkgRandom, Data().Coin < PriceRandom());
}

void DialogShop::SwitchTab(bool toTube) {
    if (_isSpin) return; // the tiles of the other tab stay out of a running roulette
    if (IsTubeShop != toTube) {
        IsTubeShop = toTube;
        // Moves still running are stopped where they are, or a quick second press would leave two
        // tweens pulling the same button to different heights.
        for (auto* tab : {ButtonTube.Get(), ButtonThemes.Get()})
            if (tab) Engine::Tweens::Kill(tab->Transform().GetInstanceId(), false);
        if (ButtonTube) Engine::Tweens::LocalMoveY(ButtonTube->Transform(), toTube ? TAB_UP_Y : TAB_DOWN_Y, TAB_MOVE_TIME);
        if (ButtonThemes) Engine::Tweens::LocalMoveY(ButtonThemes->Transform(), toTube ? TAB_DOWN_Y : TAB_UP_Y, TAB_MOVE_TIME);
        if (TextTitle) TextTitle->Content = toTube ? TITLE_TUBE : TITLE_THEMES;
        if (TextPrice) TextPrice->Content = std::to_string(PriceRandom());
        if (SRTubes) SRTubes->GetGameObject().SetActive(toTube);
        if (SRThemes) SRThemes->GetGameObject().SetActive(!toTube);
        RefrestInfo();
    }
    // Pressing the tab already shown changes nothing but is still logged.
    Log(toTube ? EVENT_TUBE : EVENT_THEMES);
}

void DialogShop::OnAds() {
    GameController* game = GetGameController();
    // The rest is checked here as well, since the grey look does not block the press.
    if (!game || game->TimeRWAds > 0) return;
    AdsController* ads = GameController::AdsController.Get();
    if (!ads) return;
    // The ad can outlast the dialog, so the callback holds a reference it can test instead of a
    // bare this.
    Engine::Ref<DialogShop> self(this);
    ads->ShowRewarded(EventName::RwAdsBonusCoin, [self] { GrantAdReward(self); });
}

void DialogShop::GrantAdReward(Engine::Ref<DialogShop> shop) {
    // The coins are the player's even if the shop is gone by the time the ad ends.
    ShopItems::AddCoins(Sloshkit::GameBalance::Current().coinReward);
    // Saved before any of the visuals, so the coins do not depend on the shop still being there.
    Preference::Instance().SaveData();
    CoinAdRest::Start();
    Log(EVENT_AD);
    if (!shop) return;
    PrefabController* art = GameController::PrefabController.Get();
    if (art && shop->ButtonAds && shop->ImageCoin) {
        Engine::Vector3 from = shop->ButtonAds->Transform().WorldPosition();
        art->StartMoneyEffect({from.x, from.y}, *shop->ImageCoin, AD_FLYING_COINS, nullptr);
    }
    shop->RefreshTime();
}

void DialogShop::OnRandom() {
    if (_isSpin) return;
    if (Data().Coin < PriceRandom()) {
        if (BalanceShaker) BalanceShaker->Shake(SHORT_SHAKE_FORCE, SHORT_SHAKE_TIME, SHORT_SHAKE_DAMPER);
        return;
    }
    // The steps must be drawn before the unlock below, because only locked tiles are candidates
    // and the winner would otherwise be left out.
    std::vector<int> steps = RouletteSteps();
    if (steps.empty()) return; // nothing left to win on this tab
    // The item is won and saved with the spend before the roulette shows it: a kill during the
    // show must take back neither the coins nor the item.
    Data().Coin -= PriceRandom();
    // The last step is the prize, so the roulette stops on the very item unlocked here.
    ShopItems::UnlockAndSelect(IsTubeShop, steps.back());
    Preference::Instance().SaveData();
    StartCoroutine(_StartRandom(IsTubeShop, std::move(steps)));
    // The spend may have left too few coins for another try, so the button's grey state is worked
    // out again.
    RefreshTime();
}

// Passing -1 excludes nothing, as no tile has that id. The result is also -1 when the excluded
// tile is the only locked one.
int DialogShop::RandomUnlock(int excetpId) const {
    std::vector<int> candidates;
    for (int id = 0; id < ITEM_COUNT; ++id)
        if (id != excetpId && !ShopItems::IsUnlocked(IsTubeShop, id)) candidates.push_back(id);
    if (candidates.empty()) return -1;
    return candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::vector<int> DialogShop::RouletteSteps() const {
    std::vector<int> steps;
    for (int step = 0; step < ROULETTE_STEPS; ++step) {
        int id = RandomUnlock(steps.empty() ? -1 : steps.back());
        // With a single locked tile the second draw finds nothing, so the list has one step. With
        // two or more it runs to ten, which takes about 1.5 seconds to show.
        if (id < 0) break;
        steps.push_back(id);
    }
    return steps;
}

// The steps are taken by value because the routine goes on after OnRandom has returned. The caller
// must pass at least one, since the last is read at the end.
Engine::Routine DialogShop::_StartRandom(bool isTube, std::vector<int> steps) {
    _isSpin = true;
    _spinIsTube = isTube;
    for (int id : steps) {
        // Remembered so that EndSpin can restore this tile's colour if the routine is stopped
        // during the wait.
        _spinLit = id;
        LightTile(isTube, id, LIT);
        co_await Engine::WaitForSeconds(ROULETTE_STEP_TIME);
        PlaySound(Audio::EFFECT_COIN_BONUS);
        LightTile(isTube, id, Engine::Color::White());
    }
    // The spin ends before the winner is animated, so the tiles are already refreshed and the
    // buttons work during the effect.
    EndSpin();
    const auto& tiles = isTube ? TubeItems : ThemeItems;
    if (ThemeItem* won = tiles[static_cast<size_t>(steps.back())].Get())
        Engine::Tweens::Scale(won->Transform(), WIN_SCALE, WIN_SCALE_TIME).SetLoops(2, Engine::LoopType::Yoyo);
    PlaySound(Audio::EFFECT_TING);
    if (AudioController* audio = GameController::AudioController.Get()) audio->PlayVibrate();
}

// Reached from the routine's normal end and from OnDisable in mid-spin. The tile is whitened
// before its id is cleared, or there would be no way to find it.
void DialogShop::EndSpin() {
    LightTile(_spinIsTube, _spinLit, Engine::Color::White());
    _spinLit = -1;
    _isSpin = false;
    RefrestInfo();
}

void DialogShop::LightTile(bool isTube, int id, Engine::Color color) const {
    // The range check also covers -1, the value for no lit tile, so EndSpin can call this without
    // testing first.
    if (id < 0 || id >= ITEM_COUNT) return;
    const auto& tiles = isTube ? TubeItems : ThemeItems;
    if (ThemeItem* tile = tiles[static_cast<size_t>(id)].Get())
        if (tile->ImageBackground) tile->ImageBackground->Color = color;
}
