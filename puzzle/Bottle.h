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

// One tube slot of the board as drawn: the layers it was last given, and how they are drawn, lifted,
// filled and emptied. The board itself is the play controller's; a slot only draws it, and during
// a pour it draws the change a little after the board has made it.
class Bottle : public Engine::Component {
public:
    static constexpr float LIFT_HEIGHT = 150;
    static constexpr float LIFT_SECONDS = 0.15f;

    int32_t Id = 0;
    Engine::Ref<Engine::Button> Button;
    std::array<Engine::Ref<Engine::Image>, 4> ImageWaters; // slot 0 (bottom) first
    std::array<Engine::Ref<Engine::Image>, 4> ImageGlyphs; // the colour symbol of each slot
    Engine::Ref<Engine::RectTransform> RectContent;
    Engine::Ref<::PlayController> PlayController;
    Engine::Ref<Engine::Image> ImageOutFit;
    Engine::Ref<Engine::Image> ImageMask;

    // The layers drawn now.
    const Tube& Drawn() const { return _drawn; }

    // Redraws the outline for a finished tube or not; a finished one also gets the completion feedback.
    void CheckDone();
    // Draws these layers at once.
    virtual void SetInfo(const Tube& layers);
    // Draws `layers`, whose top `num` layers are new, filling them in one after another over `time`.
    void OnPoured(const Tube& layers, int num, float time);
    // Redraws the outline and mask with the chosen skin, the cavity in the chosen theme's backing.
    void RefreshOutFit();
    // Shows or hides every slot's colour symbol, as the option stands.
    void RefreshGlyphs();
    void SetFocus(bool isFocus, std::function<void()> action = nullptr);
    Engine::Vector3 GetPourPosition() const;
    // The length of the stream poured into the tube as drawn.
    int GetWaterLineSize() const { return 420 - 80 * GetCurrentSize(); }
    virtual void KillAllTween();
    // What it draws is one finished colour (its outfit is the finished one).
    bool LooksDone() const { return TubeRules::IsDone(_drawn); }

protected:
    int GetCurrentSize() const { return TubeRules::GetCurrentSize(_drawn); }

private:
    void DrawGlyph(size_t slot, bool on);
    void DrawLayer(size_t slot);

    Tube _drawn{TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY};
};
