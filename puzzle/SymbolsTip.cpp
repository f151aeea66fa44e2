/*
 * Shows or hides the offer on every update. The board's colours are gathered into a bit mask, and
 * a verdict is worked out only when that mask changes, then held between updates. Either button
 * records an answer, which Update tests first.
 */
#include "puzzle/SymbolsTip.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "puzzle/BoardCoach.h"
#include "puzzle/colours/ColourSymbols.h"
#include "puzzle/LevelController.h"
#include "puzzle/PlayController.h"
#include "shell/dialogs/DialogSetting.h"

void SymbolsTip::Awake() {
    Engine::Ref<SymbolsTip> self(this);
    ButtonYes->AddListener([self] {
        if (self) self->Answer(true);
    });
    ButtonNotNow->AddListener([self] {
        if (self) self->Answer(false);
    });
    Panel->SetActive(false);
}

bool SymbolsTip::IsShown() const { return Panel->ActiveSelf(); }

// Judges a board once it has been dealt, and again only when its colours change.
void SymbolsTip::Update() {
    if (ColourSymbols::TipAnswered() || ColourSymbols::IsOn()) {
        Panel->SetActive(false);
        return;
    }
    if (Play->LevelController->CurrentLevel.NumColor > 0) {
        uint32_t colours = 0;
        // Colours 0 and 3 give mask 9, whatever their order or number of layers; the range test
        // keeps negative values out of the shift.
        for (const Tube& tube : Play->Board().Tubes())
            for (int32_t layer : tube)
                if (layer >= 0 && layer < ColourSymbols::COUNT) colours |= 1u << layer;
        if (colours != _judged) {
            _judged = colours;
            std::vector<int> shown;
            for (int id = 0; id < ColourSymbols::COUNT; ++id)
                if (colours & (1u << id)) shown.push_back(id);
            _worth = ColourSymbols::WorthOffering(shown);
        }
    }
    // Set on every pass, so the tip returns once the coach's notice closes.
    Panel->SetActive(_worth && !Coach->Notice->ActiveSelf());
}

void SymbolsTip::Answer(bool yes) {
    // Recorded before the branch, so a refusal ends the offer too.
    ColourSymbols::SetTipAnswered();
    Panel->SetActive(false);
    if (!yes) return;
    ColourSymbols::Set(true);
    if (DialogSetting::SymbolsSwitched) DialogSetting::SymbolsSwitched();
}
