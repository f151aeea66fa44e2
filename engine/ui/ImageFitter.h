#pragma once
#include "engine/scene/Component.h"

namespace Engine {

// Sizes its rectangle to the aspect of the image on the same object, centred on the parent:
// inside it (FitInParent) or covering it (EnvelopeParent, for full-screen backgrounds on any screen).
class ImageFitter : public Component {
public:
    enum class FitMode { FitInParent,
                         EnvelopeParent };
    FitMode Mode = FitMode::EnvelopeParent;
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

} // namespace Engine
