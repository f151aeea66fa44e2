/*
 * Shares one drag between a vertical list and the horizontal scrollers around it. The start goes
 * to all of them because the direction is not known yet; the moves then go to one side only. The
 * end resets the decision and releases whoever was told of the start.
 */
#include "shell/helpers/MyScrollRect.h"

#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"
#include "shell/helpers/MySnapScroll.h"

void MyScrollRect::Start() {
    if (Content) m_StartPos = Content->LocalPosition();
}

void MyScrollRect::ResetPostion() {
    if (Content) Content->SetLocalPosition(m_StartPos);
}

void MyScrollRect::OnInitializePotentialDrag(const Engine::PointerEventData& data) {
    ScrollRect::OnInitializePotentialDrag(data);
    if (parentScroll) parentScroll->OnInitializePotentialDrag(data);
}

void MyScrollRect::OnBeginDrag(const Engine::PointerEventData& data) {
    ScrollRect::OnBeginDrag(data);
    // Judged from the press, so the move that started the drag counts towards its direction.
    _pointerStart = data.PressPosition;
    _parentBegan = bool(parentScroll);
    _snapBegan = bool(parentMySnapScroll);
    if (parentScroll) parentScroll->OnBeginDrag(data);
    if (parentMySnapScroll) parentMySnapScroll->StartDrag(data);
}

void MyScrollRect::OnDrag(const Engine::PointerEventData& data) {
    if (!isSetDirection) {
        Engine::Vector2 delta = ToLocalDelta(data.Position - _pointerStart);
        // Equal distances, such as 5 and 5, decide nothing, and the next event is judged again.
        if (std::fabs(delta.x) != std::fabs(delta.y)) {
            isDragVertical = std::fabs(delta.y) > std::fabs(delta.x);
            isSetDirection = true;
        }
    }
    if (isDragVertical) {
        ScrollRect::OnDrag(data);
        return;
    }
    if (parentScroll) parentScroll->OnDrag(data);
    if (parentMySnapScroll) parentMySnapScroll->OnDrag(data);
}

void MyScrollRect::OnEndDrag(const Engine::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    if (ScrollRect* parent = parentScroll.Get())
        if (auto* snap = parent->GetComponent<MySnapScroll>()) snap->IsDragging = false;
    isSetDirection = false;
    // Both flags are cleared as they are read, so the next gesture starts fresh. In the vertical
    // case they keep a parent assigned in mid-drag from hearing an end without a beginning.
    bool parentBegan = std::exchange(_parentBegan, false), snapBegan = std::exchange(_snapBegan, false);
    if (isDragVertical) {
        // The parents were told the gesture began; they hear it ended, without paging.
        if (parentBegan && parentScroll) parentScroll->OnEndDrag(data);
        if (snapBegan && parentMySnapScroll) parentMySnapScroll->CancelDrag();
        return;
    }
    if (parentScroll) parentScroll->OnEndDrag(data);
    // StopDrag may turn the page, so it is reached only by a gesture that was not vertical.
    if (parentMySnapScroll) parentMySnapScroll->StopDrag(data);
}
