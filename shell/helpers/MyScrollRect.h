#pragma once
#include "engine/ui/ScrollRect.h"

class MySnapScroll;

// A list inside a page of a MySnapScroll: each gesture is judged once, at its first drag event
// with unequal components. A vertical one scrolls the list; a horizontal one leaves the list
// still and goes to the enclosing scroll view and snap scroller.
class MyScrollRect : public Engine::ScrollRect {
public:
    Engine::Ref<Engine::ScrollRect> parentScroll;
    Engine::Ref<MySnapScroll> parentMySnapScroll;
    bool isDragVertical = false;
    bool isSetDirection = false;

    void ResetPostion();

    void OnInitializePotentialDrag(const Engine::PointerEventData& data) override;
    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

protected:
    void Start() override;

private:
    Engine::Vector3 m_StartPos;
    Engine::Vector2 _pointerStart; // world
    // Who was told this gesture began, so that they are told it ended.
    bool _parentBegan = false, _snapBegan = false;
};
