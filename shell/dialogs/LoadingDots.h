#pragma once
#include "engine/scene/Component.h"

// Hops the children of its object (the loading dots) one after another, on unscaled time and
// only while shown, so the overlay looks alive during a stage load.
class LoadingDots : public Engine::Component {
public:
    static constexpr float HOP_HEIGHT = 28;
    static constexpr float HOP_TIME = 0.3f;
    static constexpr float STAGGER = 0.12f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Settle(); // every dot still, on the row's line
};
