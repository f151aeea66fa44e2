/*
 * Lines up shown children along one axis, chosen by a flag, in two passes: the first collects them
 * and sums their lengths, the second places them from the start of the centred run. Local z and
 * sizes are kept.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/scene/GameObject.h"

namespace Engine {

void LinearLayoutGroup::Relayout() {
    GameObject& group = GetGameObject();
    std::vector<RectTransform*> shown;
    float total = 0;
    for (size_t i = 0; i < group.ChildCount(); ++i) {
        GameObject* child = group.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
        shown.push_back(&child->Transform());
        Vector2 size = child->Transform().Size();
        total += _vertical ? size.y : size.x;
    }
    if (shown.empty()) return;
    // Gaps lie only between children, one fewer than their number; the empty case has to leave
    // first, or the unsigned subtraction would wrap.
    total += Spacing * float(shown.size() - 1);
    Vector2 centre = Transform().LocalRect().Center();
    // Along the line from its start; across it, each child centred on the group.
    float along = _vertical ? centre.y + total / 2 : centre.x - total / 2;
    for (RectTransform* child : shown) {
        Vector2 size = child->Size();
        float z = child->LocalPosition().z;
        if (_vertical) {
            // Local y grows upwards, so a column starts at its highest point and steps down.
            // Heights 100 and 50 with Spacing 10 about centre 0 start at 80; with pivots of 0.5
            // the children land at y 30 and -55.
            child->SetLocalPosition({centre.x + (child->Pivot.x - 0.5f) * size.x, along - (1 - child->Pivot.y) * size.y, z});
            along -= size.y + Spacing;
        } else {
            child->SetLocalPosition({along + child->Pivot.x * size.x, centre.y + (child->Pivot.y - 0.5f) * size.y, z});
            along += size.x + Spacing;
        }
    }
}

} // namespace Engine
