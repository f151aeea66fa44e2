/*
 * Shows the consent questions still open and closes itself when none is left. A tap only records
 * its answer with Consent; the listener set up in Awake then refreshes the dialog, so answers
 * given elsewhere take the same path.
 */
#include "shell/dialogs/DialogConsent.h"

#include "engine/scene/GameObject.h"
#include "puzzle/progress/Consent.h"

bool DialogConsent::HasQuestions() { return Consent::Asks(Consent::Question::Ads) || Consent::Asks(Consent::Question::Usage); }

void DialogConsent::Awake() {
    Popup::Awake();
    Engine::Ref<DialogConsent> self(this);
    Consent::OnAnswer(self, [self](Consent::Question, const std::string&) {
        // A hidden dialog skips the refresh, because Show does one at the next opening.
        if (self->GetGameObject().ActiveSelf()) self->Refresh();
    });
}

void DialogConsent::Start() {
    Listen<DialogConsent>(ButtonPersonalised, *this, &DialogConsent::Personalised);
    Listen<DialogConsent>(ButtonLimited, *this, &DialogConsent::Limited);
    Listen<DialogConsent>(ButtonShare, *this, &DialogConsent::Share);
    Listen<DialogConsent>(ButtonDontShare, *this, &DialogConsent::DontShare);
    Listen<DialogConsent>(ButtonClose, *this, &DialogConsent::Hide);
}

void DialogConsent::Show() {
    Popup::Show();
    // After the base Show, so that the Hide inside Refresh has the last word when nothing is left
    // to ask.
    Refresh();
}

void DialogConsent::Refresh() {
    const bool ads = Consent::Asks(Consent::Question::Ads), usage = Consent::Asks(Consent::Question::Usage);
    // With ads answered and usage open, ads is false and usage true: one question goes, the dialog
    // stays.
    if (AdsQuestion) AdsQuestion->SetActive(ads);
    if (UsageQuestion) UsageQuestion->SetActive(usage);
    if (!ads && !usage) Hide();
}

void DialogConsent::Personalised() { Consent::AnswerAds(true); }
void DialogConsent::Limited() { Consent::AnswerAds(false); }
void DialogConsent::Share() { Consent::AnswerUsage(true); }
void DialogConsent::DontShare() { Consent::AnswerUsage(false); }
