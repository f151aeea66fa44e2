#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "puzzle/model/TubeRules.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
} // namespace Engine
class PlayController;

// One tube of the board: its four layers, and how it is drawn, lifted, filled and emptied.
class Bottle : public Engine::Component {
public:
    static constexpr float LIFT_HEIGHT = 150;
    static constexpr float LIFT_SECONDS = 0.15f;

    Tube WaterIds{TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY};
    int32_t Id = 0;
    Engine::Ref<Engine::Button> Button;
    std::array<Engine::Ref<Engine::Image>, 4> ImageWaters; // slot 0 (bottom) first
    std::array<Engine::Ref<Engine::Image>, 4> ImageGlyphs; // the colour symbol of each slot
    Engine::Ref<Engine::RectTransform> RectContent;
    Engine::Ref<::PlayController> PlayController;
    Engine::Ref<Engine::Image> ImageOutFit;
    Engine::Ref<Engine::Image> ImageMask;

    int GetCurrentSize() const { return TubeRules::GetCurrentSize(WaterIds); }
    int32_t GetLastColor() const { return TubeRules::GetLastColor(WaterIds); }
    // Called on the receiving tube with the pouring tube's layers.
    int GetNumCanPour(const Tube& inp) const { return TubeRules::GetNumCanPour(WaterIds, inp); }
    bool IsDone() const { return TubeRules::IsDone(WaterIds); }

    void CheckDone();
    virtual void SetInfo(const Tube& waterIds);
    void OnPoured(int32_t idColor, int num, float time);
    void OnPourSuccess(int num);
    void RefreshOutFit();
    // Shows or hides every slot's colour symbol, as the option stands.
    void RefreshGlyphs();
    void SetFocus(bool isFocus, std::function<void()> action = nullptr);
    Engine::Vector3 GetPourPosition() const;
    int GetWaterLineSize() const { return 420 - 80 * GetCurrentSize(); }
    virtual void KillAllTween();

private:
    void DrawGlyph(size_t slot, bool on);
};
