#pragma once
#include "engine/scene/Component.h"

// Sits on a dialog's root: on a wide screen (CanvasHelper::WideLayout) it grows the dialog so its
// panel takes SHORT_SIDE_SHARE of the screen's short side, between its design size and MAX_SCALE;
// elsewhere the dialog keeps its design size. The backdrop grows with it and still covers the screen.
class DialogScaler : public Engine::Component {
public:
    static constexpr float SHORT_SIDE_SHARE = 0.7f;
    static constexpr float MAX_SCALE = 1.6f;

    Engine::Ref<Engine::RectTransform> Panel; // the part measured (the popup's Group)

    void Fit();

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};
