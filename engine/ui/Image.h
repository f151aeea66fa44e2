#pragma once
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    enum class FillKind { None,
                          Vertical }; // vertical fills from the bottom
    SpritePtr Sprite;
    FillKind Fill = FillKind::None;
    float FillAmount = 1; // 0..1, used when Fill is Vertical
    bool PreserveAspect = false;

    void SetFillAmount(float amount) { FillAmount = Mathf::Clamp01(amount); }
    void SetNativeSize();
};

} // namespace Engine
