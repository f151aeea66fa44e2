/*
 * Fits the board by trying layouts for real: Arrange changes the live layout groups and measures
 * them, so its last call in Fit decides how the rows stand on screen. Fit takes the room in the
 * parent's units and the tubes' extent in the board's unscaled units, which makes their ratio the
 * scale itself. The stacked layout is measured first and a single line replaces it only for a
 * larger scale. Every early return leaves the board's scale and position as they were.
 */
#include "puzzle/BoardFitter.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "shell/helpers/CanvasHelper.h"

namespace {
// A point of `rect` (0,0 its bottom-left corner, 1,1 its top-right one) in the space `to` maps into.
Engine::Vector2 PointOf(const Engine::RectTransform& rect, Engine::Vector2 at, const Engine::Affine2& to) {
    // Going through world space lets bars under different parents be compared in one space.
    Engine::Rect local = rect.LocalRect();
    return to.Apply(rect.WorldMatrix().Apply({local.x + at.x * local.width, local.y + at.y * local.height}));
}

// An empty `a` yields `b`, so the zero rectangle Arrange starts from does not pull the extent
// towards the origin.
Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    float right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}
} // namespace

bool BoardFitter::RowsSideBySide() const { return SideBySide && SideBySide->Enabled(); }

Engine::Rect BoardFitter::Arrange(bool sideBySide, float lineWidth) {
    Engine::GameObject& rows = Rows->GetGameObject();
    std::vector<Engine::LinearLayoutGroup*> lines;
    float tubesWidth = 0;
    int tubes = 0;
    for (size_t i = 0; i < rows.ChildCount(); ++i) {
        Engine::GameObject* row = rows.Child(i);
        auto* line = row->GetComponent<Engine::LinearLayoutGroup>();
        if (!line || !row->ActiveSelf()) continue;
        lines.push_back(line);
        for (size_t t = 0; t < row->ChildCount(); ++t)
            if (Engine::GameObject* tube = row->Child(t); tube->ActiveSelf()) {
                tubesWidth += tube->Transform().Size().x;
                ++tubes;
            }
    }
    float spacing = TubeSpacing;
    // With 8 tubes of 100 in a line of 1000, the 200 left over 7 gaps gives about 28.6, if
    // TubeSpacing allows it. TubeSpacing must not be below MIN_LINE_SPACING, as std::clamp
    // requires. A single tube has no gap to divide by.
    if (sideBySide && tubes > 1) spacing = std::clamp((lineWidth - tubesWidth) / float(tubes - 1), MIN_LINE_SPACING, TubeSpacing);
    for (Engine::LinearLayoutGroup* line : lines) {
        line->Spacing = spacing;
        line->Relayout();
        // Each row as wide as its tubes, so the rows pack edge to edge like the tubes in a row.
        if (sideBySide) line->Transform().SizeDelta.x = line->ContentSize().x;
    }
    if (SideBySide) {
        SideBySide->Spacing = spacing;
        SideBySide->SetEnabled(sideBySide);
    }
    Rows->SetEnabled(!sideBySide);
    // `sideBySide` may be true only when SideBySide is set; Fit checks that first.
    Engine::LinearLayoutGroup& layout = sideBySide ? static_cast<Engine::LinearLayoutGroup&>(*SideBySide) : *Rows;
    layout.Relayout();

    // The groups centre what they hold on their own rectangle's centre, the rows' tubes too.
    Engine::Rect extent{};
    for (Engine::LinearLayoutGroup* line : lines) {
        Engine::Vector2 size = line->ContentSize();
        // An empty row would still stretch the extent to its centre.
        if (size.x <= 0 || size.y <= 0) continue;
        const Engine::RectTransform& row = line->Transform();
        Engine::Vector2 centre = Engine::Vector2{row.LocalPosition().x, row.LocalPosition().y} + row.LocalRect().Center();
        extent = Union(extent, {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y});
    }
    // Only an offset is added, so the rows' object must be unscaled and unrotated within the
    // board.
    Engine::Vector3 at = rows.Transform().LocalPosition();
    return {extent.x + at.x, extent.y + at.y, extent.width, extent.height};
}

void BoardFitter::Fit() {
    Engine::RectTransform& board = Transform();
    Engine::RectTransform* parent = board.Parent();
    if (!parent || !SafeArea || !TopBar || !BottomBar || !Rows) return;

    // The room, in the units of the board's parent.
    const Engine::Affine2 toParent = parent->WorldMatrix().Inverse();
    const float top = PointOf(*TopBar, {0.5f, 0}, toParent).y - MARGIN;
    const float bottom = PointOf(*BottomBar, {0.5f, 1}, toParent).y + BottomRoom + MARGIN;
    const float left = PointOf(*SafeArea, {0, 0}, toParent).x + SIDE_MARGIN;
    const float right = PointOf(*SafeArea, {1, 1}, toParent).x - SIDE_MARGIN;
    if (top <= bottom || right <= left) return; // a minimised window: keep the last fit

    const bool wide = CanvasHelper::WideLayout();
    const float cap = wide ? WIDE_MAX_SCALE : MAX_SCALE;
    auto scaleFor = [&](const Engine::Rect& content) {
        // A room 1000 wide and 1500 high with content 1250 by 1200 gives 0.8 and 1.25; under a cap
        // of 0.9 the width decides: 0.8.
        return std::min({cap, (top - bottom) / content.height, (right - left) / content.width});
    };
    Engine::Rect content = Arrange(false);
    if (content.width <= 0 || content.height <= 0) return; // nothing dealt yet
    float scale = scaleFor(content);
    if (wide && SideBySide) {
        // Dividing by the cap turns the room into board units at full scale: 1600 at 1.6 is 1000,
        // so gaps close no further than that needs.
        Engine::Rect line = Arrange(true, (right - left) / cap);
        if (float lineScale = scaleFor(line); lineScale > scale) {
            content = line;
            scale = lineScale;
        } else {
            // Measuring the line left it in place, so the stacked layout is restored; `content`
            // and `scale` still describe it.
            Arrange(false);
        }
    }
    board.LocalScale = {scale, scale, 1};
    const Engine::Vector2 centre = content.Center();
    // The scaled content centre is subtracted so that it lands on the room's centre: 500 - 0.8 *
    // 50 puts the board at 460.
    board.SetLocalPosition({(left + right) / 2 - scale * centre.x, (top + bottom) / 2 - scale * centre.y, board.LocalPosition().z});
}
