/*
 * Handles the buttons over the board and keeps the undo counter and its badge in step with the
 * live progress record. Awake connects each button to its handler, which acts on the
 * PlayController directly or first asks for a rewarded advertisement. Rewards arrive later through
 * callbacks, so these hold a checked reference to the component instead of a bare pointer. Replay,
 * the extra tube and spending an undo are refused while a pour is running.
 */
#include "puzzle/UIPlay.h"

#include <string>

#include "ads/AdsController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/PlayController.h"
#include "puzzle/Preference.h"
#include "services/AnalyticsController.h"
#include "services/EventName.h"
#include "shell/DialogManager.h"
#include "shell/dialogs/DialogOption.h"
#include "shell/GameController.h"

namespace {
DataGame& Data() { return Preference::Instance().DataGame; }
} // namespace

void UIPlay::Awake() {
    // The listeners may outlive this component, so they test `self` before calling the handler.
    Engine::Ref<UIPlay> self(this);
    auto wire = [self](Engine::Button& button, void (UIPlay::*handler)()) {
        button.AddListener([self, handler] {
            if (self) (self.Get()->*handler)();
        });
    };
    wire(*ButtonMenu, &UIPlay::OnMenu);
    wire(*ButtonReplay, &UIPlay::OnReplay);
    wire(*ButtonMoreBotte, &UIPlay::OnMoreBottle);
    wire(*ButtonUndo, &UIPlay::OnUndo);
    Reset();
}

void UIPlay::ShowUndoCount() {
    TextUndo->Content = std::to_string(Data().NumUndo);
    AdsUndo->SetActive(Data().NumUndo == 0);
}

// Brings back the extra tube button that RewardMoreBottle hides, and shows the tutorial line on
// level 1 only.
void UIPlay::Reset() {
    ShowUndoCount();
    ButtonMoreBotte->GetGameObject().SetActive(true);
    TextTut->GetGameObject().SetActive(Data().CurrentLevel == 1);
}

// The click is logged even when there is no dialog to show.
void UIPlay::OnMenu() {
    if (auto* dialogs = GameController::DialogManager.Get())
        if (auto* options = dialogs->DialogOption()) options->Show();
    GameController::AnalyticsController->LogEvent("click_button_menu");
}

void UIPlay::OnReplay() {
    if (PlayController->IsPour) return;
    PlayController->StartGame();
    GameController::AdsController->ShowInterstitial(EventName::ItAdsReplay);
}

void UIPlay::OnMoreBottle() {
    if (PlayController->IsPour) return;
    Engine::Ref<UIPlay> self(this);
    GameController::AdsController->ShowRewarded(EventName::RwAdsBuyTube, [self] {
        if (self) self->RewardMoreBottle();
    });
}

void UIPlay::RewardMoreBottle() {
    ButtonMoreBotte->GetGameObject().SetActive(false);
    PlayController->AddMoreBottle();
    GameController::AnalyticsController->LogEvent("watchads_morebottle");
}

// With an undo left, a move to take back and no pour running, one undo is spent. With undos left
// but either other condition unmet, nothing happens. At 0 a rewarded advertisement is requested
// instead.
void UIPlay::OnUndo() {
    DataGame& data = Data();
    if (!PlayController->IsPour && data.NumUndo > 0 && !PlayController->GameActions.empty()) {
        PlayController->UndoPoured();
        data.NumUndo -= 1;
        ShowUndoCount();
        GameController::AnalyticsController->LogEvent("undo");
        return;
    }
    if (data.NumUndo != 0) return;
    Engine::Ref<UIPlay> self(this);
    GameController::AdsController->ShowRewarded(EventName::RwAdsUndo, [self] {
        if (self) self->RewardUndo();
    });
}

void UIPlay::RewardUndo() {
    // Assigned, not added, so a repeated grant still leaves 5.
    Data().NumUndo = UNDO_REFILL;
    ShowUndoCount();
    GameController::AnalyticsController->LogEvent("watchads_undo");
}
