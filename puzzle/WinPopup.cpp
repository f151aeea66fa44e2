/*
 * Slides the win panel in and out and takes the player on to the next level. KeepWin advances the
 * stored level, adds the coins and saves; OnNext later asks for the advertisement, hides the panel
 * and starts the game on the level already stored. KeepWin therefore has to come before OnNext,
 * which does not advance the level itself. Show works out the start positions afresh each time,
 * since they depend on the current sizes and tubes.
 */
#include "puzzle/WinPopup.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "puzzle/Bottle.h"
#include "puzzle/PlayController.h"
#include "puzzle/UIPlay.h"
#include "puzzle/progress/Preference.h"
#include "services/GameBalance.h"
#include "services/events/EventName.h"
#include "shell/GameController.h"
#include "shell/shop/ShopItems.h"

void WinPopup::Awake() {
    Engine::Ref<WinPopup> self(this);
    ButtonNext->AddListener([self] {
        if (self) self->OnNext();
    });
}

float WinPopup::LeftOutside() const {
    // Half of each width puts the headline's right edge on the background's left edge, for centred
    // pivots: widths 1080 and 600 give -540 - 300 = -840.
    return -(ImageBackground->Transform().Size().x / 2) - ImageTop->Transform().Size().x / 2;
}

float WinPopup::RightOutside() const {
    return ImageBackground->Transform().Size().x / 2 + ButtonNext->Transform().Size().x / 2;
}

float WinPopup::RibbonY() const {
    const Engine::RectTransform& ribbon = ImageTop->Transform();
    // The tubes and the safe area have parents of their own, so their top edges go through world
    // space into the popup's space before they are compared.
    const Engine::Affine2 toPopup = Transform().WorldMatrix().Inverse();
    auto topOf = [&toPopup](const Engine::RectTransform& rect) {
        Engine::Rect local = rect.LocalRect();
        return toPopup.Apply(rect.WorldMatrix().Apply({local.x + local.width / 2, local.y + local.height})).y;
    };
    float boardTop = 0;
    bool anyTube = false;
    for (const auto& slot : PlayController->Bottles)
        if (slot && slot->GetGameObject().ActiveInHierarchy()) {
            // The first tube sets the value outright: comparing it with the initial 0 would be
            // wrong for a board whose tops all lie below 0.
            boardTop = anyTube ? std::max(boardTop, topOf(slot->Transform())) : topOf(slot->Transform());
            anyTube = true;
        }
    if (!anyTube) return ribbon.LocalPosition().y;
    float ceiling = Transform().Size().y / 2;
    if (UIPlay* ui = PlayController->UiPlay.Get(); ui && ui->TopBar)
        if (const Engine::RectTransform* safeArea = ui->TopBar->Transform().Parent()) ceiling = topOf(*safeArea);
    const float half = ribbon.Size().y / 2;
    // With tubes up to 500, a headline 200 high would sit at 500 + 24 + 100 = 624; a ceiling of
    // 700 holds it to 600.
    return std::min(boardTop + RIBBON_GAP + half, ceiling - half);
}

void WinPopup::SetTakesTaps(bool takes) {
    _takesTaps = takes;
    // While it slides out, taps pass through it to the new board.
    ImageBackground->RaycastTarget = takes;
    if (auto* face = ButtonNext->GetGameObject().GetComponent<Engine::Image>()) face->RaycastTarget = takes;
}

void WinPopup::OnNext() {
    // A second tap during the slide-out stops here, so one win starts only one new game.
    if (!_takesTaps) return;
    SetTakesTaps(false);
    GameController::AdsController->ShowInterstitial(EventName::ItAdsNextLevel, _wonLevel + 1);
    Hide();
    // The level moved on at the win (KeepWin).
    PlayController->StartGame();
}

void WinPopup::KeepWin() {
    DataGame& data = Preference::Instance().DataGame;
    // Read before the next line advances CurrentLevel, or the won level would be lost.
    _wonLevel = data.CurrentLevel;
    data.CurrentLevel = DataGame::NextLevel(data.CurrentLevel);
    ShopItems::AddCoins(Sloshkit::GameBalance::Current().coinsPerWin);
    // A game closed on the popup, or killed without the pause a phone reports first, keeps the win.
    Preference::Instance().SaveData();
}

void WinPopup::Show() {
    GetGameObject().SetActive(true);
    SetTakesTaps(true);
    ImageBackground->Color = Engine::Color::Clear();
    Engine::Tweens::Fade(*ImageBackground, 0.4f, _time);
    Engine::RectTransform& top = ImageTop->Transform();
    top.SetLocalPosition({LeftOutside(), RibbonY(), 0});
    Engine::Tweens::LocalMoveX(top, 0, _time);
    Engine::RectTransform& next = ButtonNext->Transform();
    next.SetLocalPosition({RightOutside(), next.LocalPosition().y, 0});
    Engine::Tweens::LocalMoveX(next, 0, _time);
}

void WinPopup::Hide() {
    Engine::Ref<Engine::GameObject> popup(&GetGameObject());
    // The object stays active until the fade ends, because the two slides below run for the same
    // time and must be seen.
    Engine::Tweens::Fade(*ImageBackground, 0, _time).OnComplete([popup] {
        if (popup) popup->SetActive(false);
    });
    Engine::Tweens::LocalMoveX(ImageTop->Transform(), LeftOutside(), _time);
    Engine::Tweens::LocalMoveX(ButtonNext->Transform(), RightOutside(), _time);
}
