#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class HorizontalLayoutGroup;
class LinearLayoutGroup;
class RectTransform;
} // namespace Engine

// Sits on the board: scales it (never past its design scale) and centres it in the room the HUD
// leaves it, between the top bar and the bottom bar less `BottomRoom`, across the safe area. The
// bars move for banners and notices during the frame's updates, so it fits after them.
// On a wide screen the rows may stand side by side instead of stacked, whichever gives the larger
// tubes, and the design scale follows the screen's short side.
class BoardFitter : public Engine::Component {
public:
    static constexpr float MAX_SCALE = 0.9f;
    // A tube as tall against a wide screen's height as against a phone's width in portrait.
    static constexpr float WIDE_MAX_SCALE = MAX_SCALE * 1920.0f / 1080.0f;
    static constexpr float MARGIN = 24;          // canvas units kept clear between the tubes and each bar
    static constexpr float SIDE_MARGIN = 64;     // and at each side of the safe area
    static constexpr float MIN_LINE_SPACING = 8; // a line of rows may close its gaps up to this

    Engine::Ref<Engine::RectTransform> SafeArea; // the HUD, fitted to the safe area
    Engine::Ref<Engine::RectTransform> TopBar;
    Engine::Ref<Engine::RectTransform> BottomBar;
    Engine::Ref<Engine::LinearLayoutGroup> Rows;           // a vertical group of horizontal rows of tubes
    Engine::Ref<Engine::HorizontalLayoutGroup> SideBySide; // on the same object, off until it is chosen
    float BottomRoom = 0;                                  // canvas units kept free above the bottom bar
    float TubeSpacing = 0;                                 // between the tubes of a row, as designed

    void Fit();
    bool RowsSideBySide() const;

protected:
    void LateUpdate() override { Fit(); }

private:
    // Lays the rows out stacked, or side by side in one line that closes its gaps (down to
    // MIN_LINE_SPACING) to fit `lineWidth`, and returns the shown tubes' extent in the board's own
    // units, from the layout alone: a pulsing or lifted tube does not move the board.
    Engine::Rect Arrange(bool sideBySide, float lineWidth = 0);
};
