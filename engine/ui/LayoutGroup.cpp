/*
 * Places a group's active children in one row or column, centred as a whole on the group's
 * rectangle. Relayout takes the children from Shown and the line's length from ContentSize, then
 * walks from the left or top edge, moving children without resizing them.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"

namespace Engine {

std::vector<RectTransform*> LinearLayoutGroup::Shown() const {
    GameObject& group = GetGameObject();
    std::vector<RectTransform*> shown;
    for (size_t i = 0; i < group.ChildCount(); ++i) {
        GameObject* child = group.Child(i);
        // A child due for destruction may still be listed; skipping it closes its gap at once.
        if (child->ActiveSelf() && !child->IsDestroyRequested()) shown.push_back(&child->Transform());
    }
    return shown;
}

Vector2 LinearLayoutGroup::ContentSize() const {
    std::vector<RectTransform*> shown = Shown();
    float along = 0, across = 0;
    for (RectTransform* child : shown) {
        Vector2 size = child->Size();
        along += _vertical ? size.y : size.x;
        across = std::max(across, _vertical ? size.x : size.y);
    }
    // One gap fewer than children; the test keeps size() - 1 from wrapping round at zero.
    if (!shown.empty()) along += Spacing * float(shown.size() - 1);
    return _vertical ? Vector2{across, along} : Vector2{along, across};
}

void LinearLayoutGroup::Relayout() {
    std::vector<RectTransform*> shown = Shown();
    if (shown.empty()) return;
    Vector2 content = ContentSize();
    float total = _vertical ? content.y : content.x;
    Vector2 centre = Transform().LocalRect().Center();
    // Along the line from its start; across it, each child centred on the group.
    float along = _vertical ? centre.y + total / 2 : centre.x - total / 2;
    for (RectTransform* child : shown) {
        Vector2 size = child->Size();
        float z = child->LocalPosition().z;
        if (_vertical) {
            // The position set is the pivot's. Heights 100 and 50 with Spacing 10 make 160, so the
            // line starts 80 above the centre, and with pivots at 0.5 the children land at 30 and
            // -55 from it.
            child->SetLocalPosition({centre.x + (child->Pivot.x - 0.5f) * size.x, along - (1 - child->Pivot.y) * size.y, z});
            along -= size.y + Spacing;
        } else {
            child->SetLocalPosition({along + child->Pivot.x * size.x, centre.y + (child->Pivot.y - 0.5f) * size.y, z});
            along += size.x + Spacing;
        }
    }
}

} // namespace Engine
