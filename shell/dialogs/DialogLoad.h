#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "shell/Popup.h"

namespace Engine {
class Image;
}

// The loading overlay shown while a stage loads: the player's theme, full screen, with no
// entrance animation.
class DialogLoad : public Popup {
public:
    static constexpr float ACTION_DELAY = 0.02f; // game time

    Engine::Ref<Engine::Image> ImageBackground;

    using Popup::Show;
    // Shows the overlay at once; `action` (may be empty) runs ACTION_DELAY later.
    void Show(std::function<void()> action);

private:
    Engine::Routine InvokeLater(std::function<void()> action);
    static Engine::SpritePtr ThemeBackground();
};
