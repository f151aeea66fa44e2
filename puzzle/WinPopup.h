#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
} // namespace Engine
class PlayController;

// The level-complete panel: its headline slides in from the left, the next button from the right.
class WinPopup : public Engine::Component {
public:
    static constexpr float RIBBON_GAP = 24; // between the headline and the tubes under it
    Engine::Ref<Engine::Image> ImageBackground;
    Engine::Ref<Engine::Image> ImageTop;
    Engine::Ref<Engine::Button> ButtonNext;
    Engine::Ref<::PlayController> PlayController;

    void Show();
    void Hide();
    void OnNext();
    // The won level is passed and saved at once; Next only deals the board it left.
    void KeepWin();

protected:
    void Awake() override;

private:
    float LeftOutside() const;
    float RightOutside() const;
    // The headline's height: just above the finished tubes, no higher than the safe area's top.
    float RibbonY() const;
    void SetTakesTaps(bool takes);
    float _time = 0.3f;
    bool _takesTaps = false; // from Show() until the first Next
    int _wonLevel = 0;       // the level KeepWin passed, on which Next's ad is judged
};
