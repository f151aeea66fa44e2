#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

// Lays its active children out in a line, centred, `Spacing` apart, at once whenever a child is
// shown, hidden, added or removed, so positions are right before anything reads or draws them,
// and once more after each frame's animations, for children whose size changed.
class LinearLayoutGroup : public Component {
public:
    float Spacing = 0;
    void Relayout();
    // What the shown children take: their sizes and the spacing along the line, the largest across.
    Vector2 ContentSize() const;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}
    void OnEnable() override { Relayout(); }
    void OnChildrenChanged() override { Relayout(); }
    void LateUpdate() override { Relayout(); }

private:
    std::vector<RectTransform*> Shown() const;
    bool _vertical;
};

// Left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace Engine
