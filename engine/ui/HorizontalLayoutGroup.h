#pragma once
#include "engine/scene/Component.h"

namespace Engine {

// Lays its active children out in a row, centred, `Spacing` apart, at once whenever a child is
// shown, hidden, added or removed, so positions are right before anything reads or draws them,
// and once more after each frame's animations, for children whose size changed.
class HorizontalLayoutGroup : public Component {
public:
    float Spacing = 0;
    void Relayout();

protected:
    void OnEnable() override { Relayout(); }
    void OnChildrenChanged() override { Relayout(); }
    void LateUpdate() override { Relayout(); }
};

} // namespace Engine
