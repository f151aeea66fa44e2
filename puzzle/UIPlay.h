#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine
class PlayController;
class WinPopup;

// The controls over the board: level number, replay, menu, extra tube, undo with its counter and
// advertisement badge, the tutorial line and the play background.
class UIPlay : public Engine::Component {
public:
    static constexpr int UNDO_REFILL = 5;

    Engine::Ref<::WinPopup> WinPopup;
    Engine::Ref<Engine::Text> TextLevel;
    Engine::Ref<::PlayController> PlayController;
    Engine::Ref<Engine::Button> ButtonReplay;
    Engine::Ref<Engine::Button> ButtonMenu;
    Engine::Ref<Engine::Button> ButtonMoreBotte;
    Engine::Ref<Engine::Button> ButtonUndo;
    Engine::Ref<Engine::Text> TextUndo;
    Engine::Ref<Engine::GameObject> AdsUndo;
    Engine::Ref<Engine::Text> TextTut;
    Engine::Ref<Engine::Image> ImageBackground;

    void Reset();

    void OnMenu();
    void OnReplay();
    void OnMoreBottle();
    void OnUndo();
    // What the rewarded advertisements grant.
    void RewardMoreBottle();
    void RewardUndo();

protected:
    void Awake() override;

private:
    void ShowUndoCount();
};
