/*
 * Scales a dialog to suit wide screens, recomputing from scratch each time so that a resize is
 * followed.
 */
#include "shell/helpers/DialogScaler.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "shell/helpers/CanvasHelper.h"

void DialogScaler::Fit() {
    float scale = 1;
    const Engine::RectTransform* screen = Transform().Parent();
    if (Panel && screen && CanvasHelper::WideLayout()) {
        Engine::Vector2 room = screen->Size(), panel = Panel->Size();
        float shortSide = std::min(room.x, room.y), longest = std::max(panel.x, panel.y);
        // Never past the screen either way.
        float fits = std::min(room.x / std::max(panel.x, 1.0f), room.y / std::max(panel.y, 1.0f));
        // A 500 by 600 panel on a 1920 by 1080 screen gets 756 / 600 = 1.26. The inner max keeps
        // the upper bound at least 1, as std::clamp requires.
        if (longest > 0) scale = std::clamp(SHORT_SIDE_SHARE * shortSide / longest, 1.0f, std::max(1.0f, std::min(MAX_SCALE, fits)));
    }
    Transform().LocalScale = {scale, scale, 1};
}
