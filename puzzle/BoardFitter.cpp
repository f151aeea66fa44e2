#include "puzzle/BoardFitter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace {
// A point of `rect` (0,0 its bottom-left corner, 1,1 its top-right one) in the space `to` maps into.
Engine::Vector2 PointOf(const Engine::RectTransform& rect, Engine::Vector2 at, const Engine::Affine2& to) {
    Engine::Rect local = rect.LocalRect();
    return to.Apply(rect.WorldMatrix().Apply({local.x + at.x * local.width, local.y + at.y * local.height}));
}
} // namespace

Engine::Rect BoardFitter::Content() const {
    Engine::Vector2 size = Rows->ContentSize();
    size.x = 0; // the rows' own rectangles are wider than their tubes
    Engine::GameObject& rows = Rows->GetGameObject();
    for (size_t i = 0; i < rows.ChildCount(); ++i) {
        Engine::GameObject* row = rows.Child(i);
        if (!row->ActiveSelf()) continue;
        if (auto* line = row->GetComponent<Engine::LinearLayoutGroup>()) size.x = std::max(size.x, line->ContentSize().x);
    }
    // The groups centre what they hold on their own rectangle's centre.
    Engine::RectTransform& rowsRect = Rows->Transform();
    Engine::Vector3 at = rowsRect.LocalPosition();
    Engine::Vector2 centre = Engine::Vector2{at.x, at.y} + rowsRect.LocalRect().Center();
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

void BoardFitter::Fit() {
    Engine::RectTransform& board = Transform();
    Engine::RectTransform* parent = board.Parent();
    if (!parent || !SafeArea || !TopBar || !BottomBar || !Rows) return;
    Engine::Rect content = Content();
    if (content.width <= 0 || content.height <= 0) return; // nothing dealt yet

    // The room, in the units of the board's parent.
    const Engine::Affine2 toParent = parent->WorldMatrix().Inverse();
    const float top = PointOf(*TopBar, {0.5f, 0}, toParent).y - MARGIN;
    const float bottom = PointOf(*BottomBar, {0.5f, 1}, toParent).y + BottomRoom + MARGIN;
    const float left = PointOf(*SafeArea, {0, 0}, toParent).x;
    const float right = PointOf(*SafeArea, {1, 1}, toParent).x;
    if (top <= bottom || right <= left) return; // a minimised window: keep the last fit

    const float scale = std::min({MAX_SCALE, (top - bottom) / content.height, (right - left) / content.width});
    board.LocalScale = {scale, scale, 1};
    const Engine::Vector2 centre = content.Center();
    board.SetLocalPosition({(left + right) / 2 - scale * centre.x, (top + bottom) / 2 - scale * centre.y, board.LocalPosition().z});
}
