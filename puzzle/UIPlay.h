#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine
namespace Sloshkit {
class ButtonRewardVideo;
}
class BoardCoach;
class PlayController;
class WinPopup;

// The controls over the board: level number, replay, menu, extra tube, undo with its counter and
// advertisement badge, hint, the tutorial line and the play background.
class UIPlay : public Engine::Component {
public:
    static constexpr float LEVEL_FONT_SIZE = 96;

    Engine::Ref<::WinPopup> WinPopup;
    Engine::Ref<Engine::Text> TextLevel;
    Engine::Ref<::PlayController> PlayController;
    Engine::Ref<Engine::Button> ButtonReplay;
    Engine::Ref<Engine::Button> ButtonMenu;
    Engine::Ref<Engine::Button> ButtonMoreBotte;
    Engine::Ref<Engine::Button> ButtonUndo;
    Engine::Ref<Engine::Button> ButtonHint;
    Engine::Ref<BoardCoach> Coach;
    Engine::Ref<Engine::Text> TextUndo;
    Engine::Ref<Engine::GameObject> AdsUndo;
    Engine::Ref<Engine::Text> TextTut;
    Engine::Ref<Engine::Image> ImageBackground;
    Engine::Ref<Engine::GameObject> TopBar;
    Engine::Ref<Engine::GameObject> BottomBar;
    // On the undo button, switched on only while no undo is left (then a tap asks for an ad).
    Engine::Ref<Sloshkit::ButtonRewardVideo> UndoRewardVideo;
    static constexpr float TOP_BAR_Y = -130;   // its centre below the safe area's top
    static constexpr float BOTTOM_BAR_Y = 150; // its centre above the safe area's bottom
    static constexpr float BOTTOM_BAR_HALF = 110;
    static constexpr float TUTORIAL_Y = -660;        // the tutorial line, which moves with the bar
    static constexpr float BOTTOM_BUTTON_STEP = 200; // between the centres of the bottom bar's buttons

    void Reset();
    // The level number, in a smaller font when it would not fit on one line.
    void ShowLevel(const std::string& shown);
    static float LevelFontSize(const std::string& shown, float boxWidth);

    void OnMenu();
    void OnReplay();
    void OnMoreBottle();
    void OnUndo();
    void OnHint();
    // What the rewarded advertisements grant.
    void RewardMoreBottle();
    void RewardUndo();
    void RewardHint();
    // Shows the saved undo count, and the rewarded undo at 0.
    void ShowUndoCount();
    // Centres the bottom bar's shown buttons (undo, hint, extra tube), BOTTOM_BUTTON_STEP apart.
    void LayOutBottomBar();

protected:
    void Awake() override;
    void Start() override;
    // Keeps the top bar below the storage notice and the device's notification banner, and the
    // bottom bar (with the tutorial line over it) above an ad banner.
    void Update() override;
};
