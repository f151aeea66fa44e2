#pragma once
#include "engine/scene/Component.h"

// Sits on a full-screen theme background beside its ImageFitter: on a screen wider than the
// portrait picture it shows the theme's wide cut, so covering the screen keeps the scenery (the
// ground and the sky's sun or moon) instead of cropping it away; then it covers the screen.
class BackgroundFitter : public Engine::Component {
public:
    // Wider than the portrait picture by this much, the wide cut is shown.
    static constexpr float WIDE_FROM = 1.1f * 1080.0f / 1920.0f;

    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};
