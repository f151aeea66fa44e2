#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "shell/base/BaseController.h"

namespace Engine {
class Button;
class Image;
} // namespace Engine

// One tile of the shop: a tube skin (Type 0) or a background theme (any other Type). A tap on an
// unlocked tile selects it; the board follows when the shop closes.
class ThemeItem : public BaseController {
public:
    static constexpr Engine::Color TUBE_PANEL_UNLOCKED{253 / 255.0f, 239 / 255.0f, 188 / 255.0f, 1};
    static constexpr Engine::Color TUBE_PANEL_LOCKED{195 / 255.0f, 195 / 255.0f, 195 / 255.0f, 1};
    static constexpr Engine::Color ICON_LOCKED{0, 0, 0, 64 / 255.0f};
    // A locked theme shows its picture dimmed under the padlock, so a player sees what coins buy.
    static constexpr Engine::Color THEME_ICON_LOCKED{0.45f, 0.45f, 0.45f, 1};
    static constexpr Engine::Color WATER_LOCKED{176 / 255.0f, 176 / 255.0f, 176 / 255.0f, 1};

    int Id = 0;
    int Type = 0;
    Engine::Ref<Engine::Image> ImageCheck;
    Engine::Ref<Engine::Image> ImageBackground;
    Engine::Ref<Engine::Image> ImageBackground2;
    Engine::Ref<Engine::Image> ImageIcon;
    Engine::Ref<Engine::Image> ImageWater;
    Engine::Ref<Engine::Image> ImageLock;
    Engine::Ref<Engine::Button> Button;

    bool IsTube() const { return Type == 0; }
    bool IsDefault() const;
    bool IsUnlock() const;
    void RefreshInfo();

protected:
    void Start() override;

private:
    void OnTap();
};
