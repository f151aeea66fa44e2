/*
 * Runs the options menu, whose buttons lead to other windows or out to the game's link. Each of
 * those handlers hides the menu, opens its target if the dialog manager can supply it, and then
 * logs the tap.
 */
#include "shell/dialogs/DialogOption.h"

#include "engine/platform/Platform.h"
#include "services/AnalyticsController.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/shop/DialogShop.h"

namespace {
// Without an analytics controller the event is dropped silently, so the handlers need no check of
// their own.
void Log(const std::string& event) {
    if (AnalyticsController* analytics = GameController::AnalyticsController.Get()) analytics->LogEvent(event);
}
} // namespace

void DialogOption::Start() {
    Listen<DialogOption>(ButtonClose, *this, &DialogOption::Hide);
    Listen<DialogOption>(ButtonSetting, *this, &DialogOption::OnSetting);
    Listen<DialogOption>(ButtonRate, *this, &DialogOption::OnRate);
    Listen<DialogOption>(ButtonShop, *this, &DialogOption::OnShop);
}

void DialogOption::OnLoadComplete() {
    // Its buttons lead there next.
    if (DialogManager* dialogs = GameController::DialogManager.Get()) {
        dialogs->PrepareAhead(dialogs->DialogSetting());
        dialogs->PrepareAhead(dialogs->DialogShop());
    }
}

void DialogOption::OnSetting() {
    Hide();
    if (DialogManager* dialogs = GameController::DialogManager.Get())
        if (::DialogSetting* setting = dialogs->DialogSetting()) setting->Show();
    // Outside the check above: the event counts the tap, even when no window could be opened.
    Log(EVENT_SETTING);
}

void DialogOption::OnRate() {
    Hide();
    // The menu is already hidden by now, so it does not wait for the player on the way back.
    Engine::Platform::Current().OpenURL(GameController::LinkGame());
    Log(EVENT_RATE);
}

void DialogOption::OnShop() {
    Hide();
    if (DialogManager* dialogs = GameController::DialogManager.Get())
        if (::DialogShop* shop = dialogs->DialogShop()) shop->Show();
    Log(EVENT_SHOP);
}
