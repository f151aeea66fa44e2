/*
 * Drives the settings list. A toggle reads the current value from the store that owns it, writes
 * the opposite and redraws its row from that store, so the dialog keeps no copy of a setting. Show
 * rereads them all, decides which rows appear and then fits the list to them. Import works
 * differently from the other rows: LateUpdate keeps a platform picker over its row, and the
 * picker's answer arrives in ApplyImport.
 */
#include "shell/dialogs/DialogSetting.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "puzzle/colours/ColourSymbols.h"
#include "puzzle/progress/Consent.h"
#include "puzzle/progress/Preference.h"
#include "puzzle/progress/ProgressReset.h"
#include "services/NotificationSwitch.h"
#include "shell/PlayerNotice.h"
#include "shell/ProgressDocument.h"
#include "shell/base/FileExchange.h"
#include "shell/base/ReducedMotion.h"
#include "shell/dialogs/TappableArea.h"

void DialogSetting::Start() {
    Listen<DialogSetting>(ButtonClose, *this, &DialogSetting::Hide);
    Listen<DialogSetting>(ButtonSound, *this, &DialogSetting::ToggleSound);
    Listen<DialogSetting>(ButtonVibrate, *this, &DialogSetting::ToggleVibrate);
    Listen<DialogSetting>(ButtonSymbols, *this, &DialogSetting::ToggleSymbols);
    Listen<DialogSetting>(ButtonMotion, *this, &DialogSetting::ToggleMotion);
    Listen<DialogSetting>(ButtonAdsConsent, *this, &DialogSetting::ToggleAdsConsent);
    Listen<DialogSetting>(ButtonUsageConsent, *this, &DialogSetting::ToggleUsageConsent);
    Listen<DialogSetting>(ButtonNotifications, *this, &DialogSetting::ToggleNotifications);
    Listen<DialogSetting>(ButtonResetProgress, *this, &DialogSetting::ResetProgress);
    Listen<DialogSetting>(ButtonExportProgress, *this, &DialogSetting::ExportProgress);
}

void DialogSetting::Show() {
    Popup::Show();
    RefreshSound();
    RefreshVibrate();
    RefreshSymbols();
    RefreshMotion();
    RefreshConsent();
    RefreshNotifications();
    // Both file rows need a FileExchange; where there is none they are hidden.
    for (const auto* row : {&ButtonExportProgress, &ButtonImportProgress})
        if (*row) (*row)->GetGameObject().SetActive(FileExchange::Current() != nullptr);
    // Each opening starts unasked, so a first tap made in an earlier visit can't turn the next
    // single tap into a reset.
    _resetAsked = false;
    if (TextResetProgress) TextResetProgress->Content.clear();
    // Last, because the height depends on which rows were just shown or hidden.
    FitList();
}

void DialogSetting::FitList() {
    if (!List || !List->Content) return;
    Engine::RectTransform& content = *List->Content;
    auto* rows = content.GetGameObject().GetComponent<Engine::VerticalLayoutGroup>();
    // Without a layout group the content keeps the height it has.
    const Engine::Vector2 size{content.Size().x, rows ? rows->ContentSize().y : content.Size().y};
    content.SetSize(size);
    const float viewTop = List->Transform().LocalRect().y + List->Transform().LocalRect().height;
    // Places the pivot so that the content's top edge meets the list's top edge. With viewTop 400,
    // a pivot of 0.5 and a height of 1600, y is 400 - 0.5 * 1600 = -400, and the top edge is at
    // -400 + 800 = 400. This also scrolls the list back to its start.
    content.SetLocalPosition({0, viewTop - (1 - content.Pivot.y) * size.y, 0});
    if (rows) rows->Relayout();
}

void DialogSetting::ToggleAdsConsent() {
    // An unanswered question counts as off, so its first tap records a yes. From here an answer
    // can be changed but not taken back to unanswered.
    Consent::AnswerAds(!Consent::AdsPersonalised().value_or(false));
    RefreshConsent();
}

void DialogSetting::ToggleUsageConsent() {
    Consent::AnswerUsage(!Consent::SharesUsage());
    RefreshConsent();
}

// An unanswered question reads off: no personalised ads, no usage data. A child-directed build
// asks neither, and has no rows for them.
void DialogSetting::RefreshConsent() {
    const bool childDirected = Consent::CurrentPolicy().ChildDirected;
    for (const auto* row : {&ButtonAdsConsent, &ButtonUsageConsent})
        if (*row) (*row)->GetGameObject().SetActive(!childDirected);
    RefreshSwitch(ButtonAdsConsent, TextOnOffAdsConsent, Consent::AdsPersonalised().value_or(false));
    RefreshSwitch(ButtonUsageConsent, TextOnOffUsageConsent, Consent::SharesUsage());
}

void DialogSetting::ToggleNotifications() {
    Sloshkit::NotificationSwitch::Set(!Sloshkit::NotificationSwitch::IsOn());
    // Redrawn from IsOn rather than from the value asked for, so the row shows what the switch
    // really holds.
    RefreshNotifications();
}

void DialogSetting::RefreshNotifications() {
    RefreshSwitch(ButtonNotifications, TextOnOffNotifications, Sloshkit::NotificationSwitch::IsOn());
}

void DialogSetting::ResetProgress() {
    // The first tap only puts the question beside the row; the flag stays set until the dialog is
    // shown again, so a later tap confirms even if other rows were tapped in between.
    if (!_resetAsked) {
        _resetAsked = true;
        if (TextResetProgress) TextResetProgress->Content = TEXT_CONFIRM;
        return;
    }
    Hide();
    ProgressReset::Reset();
}

void DialogSetting::ExportProgress() {
    // The document is built only when there is an exchange to hand it to; otherwise the tap does
    // nothing.
    if (FileExchange* files = FileExchange::Current()) files->Download(EXPORT_FILE_NAME, "application/json", ProgressDocument::Export());
}

// The import row's picker is the platform's own control laid over the row, placed anew each frame
// as the list scrolls and the dialog moves, so that the player's tap itself opens it. The row has
// no action of its own: the taps it sees through the control only press it.
void DialogSetting::LateUpdate() {
    FileExchange* files = FileExchange::Current();
    if (!files || !ButtonImportProgress || !List) return;
    // Measured against the list, since a row can be scrolled partly or wholly out of it. No area
    // means no tap may reach the picker, so it is withdrawn.
    const auto where = TappableArea(ButtonImportProgress->GetGameObject(), List->Transform());
    if (!where) {
        files->WithdrawUpload();
        return;
    }
    // The answer can come long after this frame. The callback holds a reference it can test, not a
    // bare this, and drops the file if the dialog is gone.
    const Engine::Ref<DialogSetting> self(this);
    files->OfferUpload(*where, ".json,application/json", ProgressDocument::MAX_BYTES,
                       [self](const std::optional<std::string>& content, const std::string& problem) {
                           if (self) self->ApplyImport(content, problem);
                       });
}

// LateUpdate no longer runs once the dialog is disabled, so the picker would stay where it was
// last placed and go on taking taps.
void DialogSetting::OnDisable() {
    if (FileExchange* files = FileExchange::Current()) files->WithdrawUpload();
}

// The live record is read again from the store the import wrote, so the next save keeps it.
void DialogSetting::ApplyImport(const std::optional<std::string>& content, const std::string& problem) {
    std::string why = problem;
    // Without content the import isn't tried and the platform's own problem text stands; with
    // content, Import can put its reason in why. Either failure leaves the dialog open and the
    // live record unread.
    if (!content || !ProgressDocument::Import(*content, why)) {
        Engine::Diagnostics::Error("progress not imported: " + why);
        PlayerNotice::Show(TEXT_NOT_IMPORTED + why);
        return;
    }
    // Must come before ProgressImported, whose listener opens the board from the new progress.
    Preference::Instance().ReadStored();
    Hide();
    if (ProgressImported) ProgressImported();
    PlayerNotice::Show(TEXT_IMPORTED);
}

void DialogSetting::ToggleSound() {
    // A reference into the live record, so the flip below changes the setting itself.
    bool& isSound = Preference::Instance().DataGame.IsSound;
    isSound = !isSound;
    RefreshSound();
}

void DialogSetting::ToggleVibrate() {
    bool& isVibrate = Preference::Instance().DataGame.IsVibrate;
    isVibrate = !isVibrate;
    RefreshVibrate();
}

void DialogSetting::ToggleSymbols() {
    ColourSymbols::Set(!ColourSymbols::IsOn());
    RefreshSymbols();
    // The hook is empty until the game's root sets it, and calling an empty std::function throws.
    if (SymbolsSwitched) SymbolsSwitched();
}

// The player's own setting; the system's wish for less motion calms the effects whatever it reads.
void DialogSetting::ToggleMotion() {
    // Flips IsSet, not IsOn: while the system asks for less motion IsOn stays true, and every tap
    // would then write off.
    ReducedMotion::Set(!ReducedMotion::IsSet());
    RefreshMotion();
}

void DialogSetting::RefreshMotion() { RefreshSwitch(ButtonMotion, TextOnOffMotion, ReducedMotion::IsSet()); }

void DialogSetting::RefreshSymbols() { RefreshSwitch(ButtonSymbols, TextOnOffSymbols, ColourSymbols::IsOn()); }

void DialogSetting::RefreshSound() { RefreshSwitch(ButtonSound, TextOnOffSound, Preference::Instance().DataGame.IsSound); }

void DialogSetting::RefreshVibrate() {
    RefreshSwitch(ButtonVibrate, TextOnOffVibrate, Preference::Instance().DataGame.IsVibrate);
}

// Takes the first image found under the button as the switch, so a row must be built with its
// switch ahead of its icon. Either reference may be empty, and that part is then skipped.
void DialogSetting::RefreshSwitch(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::Text>& text, bool on) const {
    if (button)
        if (auto* image = button->GetGameObject().GetComponentInChildren<Engine::Image>(true)) image->Sprite = on ? OnSprite : OffSprite;
    if (text) text->Content = on ? TEXT_ON : TEXT_OFF;
}
