#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class LinearLayoutGroup;
class RectTransform;
} // namespace Engine

// Sits on the board: scales it (never past its design scale) and centres it in the room the HUD
// leaves it, between the top bar and the bottom bar less `BottomRoom`, across the safe area. The
// bars move for banners and notices during the frame's updates, so it fits after them.
class BoardFitter : public Engine::Component {
public:
    static constexpr float MAX_SCALE = 0.9f;
    static constexpr float MARGIN = 24; // canvas units kept clear between the tubes and each bar

    Engine::Ref<Engine::RectTransform> SafeArea; // the HUD, fitted to the safe area
    Engine::Ref<Engine::RectTransform> TopBar;
    Engine::Ref<Engine::RectTransform> BottomBar;
    Engine::Ref<Engine::LinearLayoutGroup> Rows; // a vertical group of horizontal rows of tubes
    float BottomRoom = 0;                        // canvas units kept free above the bottom bar

    void Fit();

protected:
    void LateUpdate() override { Fit(); }

private:
    // The shown tubes' extent in the board's own units, from the layout alone: a pulsing or lifted
    // tube does not move the board.
    Engine::Rect Content() const;
};
