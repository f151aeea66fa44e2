#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "shell/Popup.h"

namespace Engine {
class ScrollRect;
class Text;
} // namespace Engine

// The settings, a scrolling list of switch rows: sound, vibration, the colour symbols, reduced
// motion, the player's two consent answers, and notifications. Flipping sound or vibration changes
// the live progress record only, saved with the next pause or quit; the colour symbols, reduced
// motion, the consent answers and notifications have store keys of their own, and take effect at
// once (notifications off cancels every scheduled one). "Reset progress" asks once more, then keeps
// the old record and starts a new player (ProgressReset, whose listeners open the new first
// board). Where the platform moves files (FileExchange: the browser), "Export progress" hands the
// player the progress document as a file and "Import progress" (the platform's picker, laid over
// the row while the row can be tapped) reads one back, applies all of it or nothing and opens the
// imported board; a notice says which. A child-directed build shows no consent rows.
class DialogSetting : public Popup {
public:
    static inline const std::string TEXT_ON = "ON";
    static inline const std::string TEXT_OFF = "OFF";
    static inline const std::string TEXT_CONFIRM = "Sure?";
    static inline const std::string TEXT_IMPORTED = "Progress imported";
    static inline const std::string TEXT_NOT_IMPORTED = "Progress not imported: ";
    static inline const std::string EXPORT_FILE_NAME = "tintrove-progress.json";
    // Runs when the colour symbols are switched. The board lives above the dialogs, so the game's
    // root sets it to redraw the tubes.
    static inline std::function<void()> SymbolsSwitched;
    // Runs once an imported document replaced the progress; the game's root opens its board.
    static inline std::function<void()> ProgressImported;

    Engine::Ref<Engine::Button> ButtonClose;
    Engine::Ref<Engine::Button> ButtonSound;
    Engine::Ref<Engine::Button> ButtonVibrate;
    Engine::Ref<Engine::Button> ButtonSymbols;
    Engine::Ref<Engine::Button> ButtonMotion;
    Engine::Ref<Engine::Button> ButtonAdsConsent;
    Engine::Ref<Engine::Button> ButtonUsageConsent;
    Engine::Ref<Engine::Button> ButtonNotifications;
    Engine::Ref<Engine::Button> ButtonExportProgress;
    Engine::Ref<Engine::Button> ButtonImportProgress;
    Engine::Ref<Engine::Button> ButtonResetProgress; // a first tap asks, a second starts over
    Engine::Ref<Engine::Text> TextOnOffSound;
    Engine::Ref<Engine::Text> TextOnOffVibrate;
    Engine::Ref<Engine::Text> TextOnOffSymbols;
    Engine::Ref<Engine::Text> TextOnOffMotion;
    Engine::Ref<Engine::Text> TextOnOffAdsConsent;
    Engine::Ref<Engine::Text> TextOnOffUsageConsent;
    Engine::Ref<Engine::Text> TextOnOffNotifications;
    Engine::Ref<Engine::Text> TextResetProgress;
    Engine::Ref<Engine::ScrollRect> List; // its content holds the rows
    Engine::SpritePtr OnSprite;
    Engine::SpritePtr OffSprite;

    void Show() override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ToggleSound();
    void ToggleVibrate();
    void ToggleSymbols();
    void ToggleMotion();
    void ToggleAdsConsent();
    void ToggleUsageConsent();
    void ToggleNotifications();
    void ResetProgress();
    void ExportProgress();
    void ApplyImport(const std::optional<std::string>& content, const std::string& problem);
    void RefreshSound();
    void RefreshVibrate();
    void RefreshSymbols();
    void RefreshMotion();
    void RefreshConsent();
    void RefreshNotifications();
    // The list's content as tall as its shown rows, from the top of the list.
    void FitList();
    void RefreshSwitch(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::Text>& text, bool on) const;

    bool _resetAsked = false;
};
