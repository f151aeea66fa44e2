/*
 * Lines up the shown children of one object from left to right. A first pass collects them and
 * sums their widths, a second walks x from the left end of the centred run. Only local positions
 * are written; sizes and z stay.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/scene/GameObject.h"

namespace Engine {

void HorizontalLayoutGroup::Relayout() {
    GameObject& row = GetGameObject();
    std::vector<RectTransform*> shown;
    float total = 0;
    for (size_t i = 0; i < row.ChildCount(); ++i) {
        GameObject* child = row.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
        shown.push_back(&child->Transform());
        total += child->Transform().Size().x;
    }
    if (shown.empty()) return;
    total += Spacing * float(shown.size() - 1);
    Rect area = Transform().LocalRect();
    float x = area.Center().x - total / 2;
    float y = area.Center().y;
    for (RectTransform* child : shown) {
        Vector2 size = child->Size();
        Vector3 position = child->LocalPosition();
        // The local position is where the pivot sits, hence the pivot terms. Widths 100 and 50
        // with Spacing 10 total 160, so about centre 0 the left edges fall at -80 and 30.
        child->SetLocalPosition({x + child->Pivot.x * size.x, y + (child->Pivot.y - 0.5f) * size.y, position.z});
        x += size.x + Spacing;
    }
}

} // namespace Engine
