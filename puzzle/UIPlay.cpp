/*
 * Runs the controls around the board: Awake wires the taps to handlers, which pass the work on to
 * the play controller, the dialogs, the hint coach or an advertisement. The extra tube, the undo
 * refill and a hint on a board not yet shown as stuck are granted in the Reward methods, called
 * from the advertisement's callback rather than from the tap. The undo count lives in the shared
 * player data, so ShowUndoCount has to follow a change to it. Update repositions both bars every
 * frame to clear the banners.
 */
#include "puzzle/UIPlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/ButtonRewardVideo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/BoardCoach.h"
#include "puzzle/PlayController.h"
#include "puzzle/progress/Preference.h"
#include "sdk/notifications/NotificationToast.h"
#include "services/AnalyticsController.h"
#include "services/GameBalance.h"
#include "services/events/EventName.h"
#include "shell/DialogManager.h"
#include "shell/dialogs/DialogOption.h"
#include "shell/GameController.h"
#include "shell/StorageNotice.h"

namespace {
DataGame& Data() { return Preference::Instance().DataGame; }
// Width of a bold digit in font sizes, with a little room to spare.
constexpr float DIGIT_ADVANCE = 0.75f;
} // namespace

void UIPlay::Awake() {
    Engine::Ref<UIPlay> self(this);
    // The listener tests its reference before the call, so a tap that arrives after this component
    // is gone does nothing.
    auto wire = [self](Engine::Button& button, void (UIPlay::*handler)()) {
        button.AddListener([self, handler] {
            if (self) (self.Get()->*handler)();
        });
    };
    wire(*ButtonMenu, &UIPlay::OnMenu);
    wire(*ButtonReplay, &UIPlay::OnReplay);
    wire(*ButtonMoreBotte, &UIPlay::OnMoreBottle);
    wire(*ButtonUndo, &UIPlay::OnUndo);
    wire(*ButtonHint, &UIPlay::OnHint);
    Reset();
}

void UIPlay::ShowUndoCount() {
    TextUndo->Content = std::to_string(Data().NumUndo);
    // The badge and the rewarded undo switch on the same test, so they appear together at exactly
    // 0 and go together after a refill.
    AdsUndo->SetActive(Data().NumUndo == 0);
    if (UndoRewardVideo) UndoRewardVideo->SetEnabled(Data().NumUndo == 0);
}

void UIPlay::LayOutBottomBar() {
    std::vector<Engine::RectTransform*> shown;
    for (Engine::Button* button : {ButtonUndo.Get(), ButtonHint.Get(), ButtonMoreBotte.Get()})
        if (button && button->GetGameObject().ActiveSelf()) shown.push_back(&button->Transform());
    // Offsets are taken from the middle of the row: three buttons land at -200, 0 and 200, two at
    // -100 and 100. With none shown the loop does not run.
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->AnchoredPosition.x = (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * BOTTOM_BUTTON_STEP;
}

void UIPlay::Start() {
    // The menu button is on screen from now on.
    if (auto* dialogs = GameController::DialogManager.Get()) dialogs->PrepareAhead(dialogs->DialogOption());
}

void UIPlay::Update() {
    // Both banners sit at the top of the safe area, the device's over the game's.
    const float banner = std::max(StorageNotice::Height(), Notifications::NotificationToast::Room());
    if (TopBar) TopBar->Transform().AnchoredPosition.y = TOP_BAR_Y - banner;
    if (!BottomBar) return;
    // A banner whose top is at 100 gives max(150, 100 + 110) = 210, and the tutorial line rises by
    // the same 60, from -660 to -600.
    float y = std::max(BOTTOM_BAR_Y, AdsController::BannerTop() + BOTTOM_BAR_HALF);
    BottomBar->Transform().AnchoredPosition.y = y;
    if (TextTut) TextTut->Transform().AnchoredPosition.y = TUTORIAL_Y + (y - BOTTOM_BAR_Y);
}

float UIPlay::LevelFontSize(const std::string& shown, float boxWidth) {
    // Five digits in a box 300 wide give 300 / (0.75 * 5) = 80, below the usual 96. An empty text
    // counts as one character, which avoids dividing by zero.
    return std::min(LEVEL_FONT_SIZE, boxWidth / (DIGIT_ADVANCE * static_cast<float>(std::max<size_t>(shown.size(), 1))));
}

void UIPlay::ShowLevel(const std::string& shown) {
    TextLevel->Content = shown;
    TextLevel->FontSize = LevelFontSize(shown, TextLevel->Transform().Size().x);
}

void UIPlay::Reset() {
    ShowUndoCount();
    // Brings back the button that RewardMoreBottle hid; the layout comes after it because only
    // active buttons get a place.
    ButtonMoreBotte->GetGameObject().SetActive(true);
    LayOutBottomBar();
    TextTut->GetGameObject().SetActive(Data().CurrentLevel == 1);
}

void UIPlay::OnMenu() {
    if (auto* dialogs = GameController::DialogManager.Get())
        if (auto* options = dialogs->DialogOption()) options->Show();
    GameController::AnalyticsController->LogEvent("click_button_menu");
}

void UIPlay::OnReplay() {
    if (PlayController->IsBusy()) return;
    PlayController->StartGame();
    GameController::AdsController->ShowInterstitial(EventName::ItAdsReplay);
}

void UIPlay::OnMoreBottle() {
    if (PlayController->IsBusy()) return;
    Engine::Ref<UIPlay> self(this);
    // The reward may come well after the tap, so the callback checks that this component still
    // exists.
    GameController::AdsController->ShowRewarded(EventName::RwAdsBuyTube, [self] {
        if (self) self->RewardMoreBottle();
    });
}

void UIPlay::RewardMoreBottle() {
    ButtonMoreBotte->GetGameObject().SetActive(false);
    LayOutBottomBar();
    PlayController->AddMoreBottle();
    GameController::AnalyticsController->LogEvent("watchads_morebottle");
}

void UIPlay::OnUndo() {
    if (PlayController->IsWon) return;
    DataGame& data = Data();
    if (!PlayController->IsPour && data.NumUndo > 0 && !PlayController->Board().History().empty()) {
        PlayController->UndoPoured();
        data.NumUndo -= 1;
        ShowUndoCount();
        GameController::AnalyticsController->LogEvent("undo");
        return;
    }
    // With undos left, a tap that could not undo (a pour is running or the history is empty) ends
    // here; only a count of 0 goes on to the advertisement.
    if (data.NumUndo != 0) return;
    Engine::Ref<UIPlay> self(this);
    GameController::AdsController->ShowRewarded(EventName::RwAdsUndo, [self] {
        if (self) self->RewardUndo();
    });
}

void UIPlay::RewardUndo() {
    // The refill replaces the count instead of adding to it, as the advertisement is asked for
    // only at 0.
    Data().NumUndo = Sloshkit::GameBalance::Current().undoRefill;
    ShowUndoCount();
    GameController::AnalyticsController->LogEvent("watchads_undo");
}

void UIPlay::OnHint() {
    if (PlayController->IsBusy()) return;
    // A board known to be stuck is said so at once, for no advertisement.
    if (Coach->IsStuckShown()) {
        Coach->ShowHint();
        return;
    }
    Engine::Ref<UIPlay> self(this);
    GameController::AdsController->ShowRewarded(EventName::RwAdsHint, [self] {
        if (self) self->RewardHint();
    });
}

void UIPlay::RewardHint() { Coach->ShowHint(); }
