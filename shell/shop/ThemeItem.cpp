/*
 * Ties one shop tile to the player's progress. Start hooks the button to OnTap, which writes the
 * selection to the record and has the dialog refresh; RefreshInfo repaints the tile from that same
 * record. The tile keeps no copy of what is owned or selected.
 */
#include "shell/shop/ThemeItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "puzzle/colours/Palette.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/shop/DialogShop.h"
#include "shell/shop/ShopItems.h"

namespace {
Engine::Color PaletteColor(int id) {
    // White stays the answer for an id outside the palette.
    Engine::Color color = Engine::Color::White();
    if (id >= 0 && static_cast<size_t>(id) < Palette::COLOURS.size())
        Engine::Color::TryParseHtml(Palette::COLOURS[static_cast<size_t>(id)], color);
    return color;
}
} // namespace

bool ThemeItem::IsDefault() const { return ShopItems::Selected(IsTube()) == Id; }

bool ThemeItem::IsUnlock() const { return ShopItems::IsUnlocked(IsTube(), Id); }

void ThemeItem::Start() {
    if (!Button) return;
    // The listener checks this reference first, so a tap does nothing once the tile is gone.
    Engine::Ref<ThemeItem> self(this);
    Button->AddListener([self] {
        if (self) self->OnTap();
    });
}

void ThemeItem::OnTap() {
    DialogManager* dialogs = GameController::DialogManager.Get();
    DialogShop* shop = dialogs ? dialogs->DialogShop() : nullptr;
    // During a roulette its prize is owned and selected already; the show ends on it undisturbed.
    if (!IsUnlock() || (shop && shop->IsSpinning())) return;
    ShopItems::Selected(IsTube()) = Id;
    // The tile selected before still shows its check until it is refreshed too, so the whole
    // dialog is told.
    if (shop) shop->RefrestInfo();
}

void ThemeItem::RefreshInfo() {
    bool unlocked = IsUnlock();
    if (ImageCheck) ImageCheck->GetGameObject().SetActive(IsDefault());
    // Only tubes tint the panel by lock state; a theme's stays white.
    if (ImageBackground2)
        ImageBackground2->Color = !IsTube() ? Engine::Color::White() : unlocked ? TUBE_PANEL_UNLOCKED
                                                                                : TUBE_PANEL_LOCKED;
    if (ImageIcon) ImageIcon->Color = unlocked ? Engine::Color::White() : IsTube() ? ICON_LOCKED
                                                                                   : THEME_ICON_LOCKED;
    if (ImageWater) ImageWater->Color = unlocked ? PaletteColor(Id) : WATER_LOCKED;
    if (ImageLock) ImageLock->GetGameObject().SetActive(!unlocked);
}
