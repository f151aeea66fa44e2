#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
}

// A horizontally paged screen: lays its pages (Tabs) side by side at the visible width, and when
// a drag ends glides ContentPanel to the page the swipe chose. The enclosing scroll view moves
// the content during the drag; this only keeps it within the first and last page.
class MySnapScroll : public Engine::Component {
public:
    // A swipe pages when it travels more than SWIPE_UNITS of SCREEN_UNITS across the screen.
    static constexpr float SCREEN_UNITS = 159, SWIPE_UNITS = 15;

    Engine::Ref<Engine::RectTransform> ContentPanel;
    std::vector<Engine::Ref<Engine::RectTransform>> Tabs; // left to right
    bool IsDragging = false;
    int MinTabIndex = 2; // the page the content glides to; kept within the pages there are

    void SetFocusCallBack(std::function<void()> callBack) { _callBack = std::move(callBack); }
    void Init();
    void StartDrag(const Engine::PointerEventData& eventData);
    void OnDrag(const Engine::PointerEventData& eventData);
    void StopDrag(const Engine::PointerEventData& eventData);
    // Ends a drag that was not a swipe (the list inside a page scrolled): the page stays.
    void CancelDrag();
    void SetMixTabIndex(int index);
    int PageCount() const { return _tabLength; }

protected:
    void Start() override;
    void Update() override;

private:
    std::function<void()> _callBack;
    std::vector<float> _tabsPos;
    float _tabSize = 0;
    int _tabLength = 0;
    Engine::Vector2 _startPos;
    Engine::Vector2 _minPos, _maxPos;
};
