/*
 * Lays out pages in a row and glides the content to the chosen one. Init must succeed before
 * paging works: a page count of zero turns off the glide, the limits and the swipe test. While a
 * drag is on, Update leaves the content alone; ending the drag picks the target page and lets the
 * glide resume.
 */
#include "shell/helpers/MySnapScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "shell/GameController.h"

void MySnapScroll::Start() {
    float width = GameController::TrulySizeScreen().x;
    // Pages get their width before Init, which takes the spacing from the first page.
    for (const auto& tab : Tabs)
        if (tab) tab->SetSize({width, tab->Size().y});
    Init();
}

void MySnapScroll::Init() {
    _tabLength = 0;
    _tabsPos.clear();
    bool complete = !Tabs.empty() && ContentPanel && std::all_of(Tabs.begin(), Tabs.end(), [](const auto& tab) { return bool(tab); });
    if (!complete) {
        Engine::Debug::LogError("MySnapScroll '" + Name() + "': no pages, a missing page or no content; paging is off");
        return;
    }
    _tabSize = Tabs.front()->Size().x;
    _tabLength = static_cast<int>(Tabs.size());
    for (int i = 0; i < _tabLength; ++i) {
        // The middle page sits at 0. Five pages 1000 wide go to -2000, -1000, 0, 1000 and 2000;
        // with four the integer division puts the third at 0.
        _tabsPos.push_back(_tabSize * static_cast<float>(i - _tabLength / 2));
        Tabs[static_cast<size_t>(i)]->AnchoredPosition = {_tabsPos.back(), 0};
    }
    _minPos = Tabs.front()->AnchoredPosition + ContentPanel->AnchoredPosition;
    _maxPos = Tabs.back()->AnchoredPosition + ContentPanel->AnchoredPosition;
    SetMixTabIndex(MinTabIndex);
}

// Before the pages are laid out the index is kept as given, and Init clamps it later.
void MySnapScroll::SetMixTabIndex(int index) { MinTabIndex = _tabLength > 0 ? std::clamp(index, 0, _tabLength - 1) : index; }

void MySnapScroll::Update() {
    if (IsDragging || _tabLength == 0 || !ContentPanel) return;
    Engine::Vector2& position = ContentPanel->AnchoredPosition;
    float t = std::min(1.0f, Engine::Time::DeltaTime() * 8);
    // The content moves opposite to the page: one at 1000 shows when the content is at -1000. The
    // cap on t keeps a long frame from overshooting.
    position.x = Engine::Mathf::Lerp(position.x, -_tabsPos[static_cast<size_t>(MinTabIndex)], t);
}

void MySnapScroll::StartDrag(const Engine::PointerEventData& eventData) {
    IsDragging = true;
    // From where the finger went down: the drag threshold is part of the swipe.
    _startPos = Engine::Canvas::WorldToScreen(eventData.PressPosition);
}

void MySnapScroll::OnDrag(const Engine::PointerEventData&) {
    if (!ContentPanel || _tabLength == 0) return;
    Engine::Vector2& position = ContentPanel->AnchoredPosition;
    if (position.x > _maxPos.x) position = _maxPos;
    else if (position.x < _minPos.x) position = _minPos;
    else IsDragging = true;
}

void MySnapScroll::StopDrag(const Engine::PointerEventData& eventData) {
    float screenWidth = Engine::Platform::Current().ScreenSize().x;
    if (screenWidth > 0 && _tabLength > 0) { // a minimised window has no width to measure a swipe by
        // Dividing by the width makes the threshold the same share of any screen. On 1080 pixels,
        // a move left from 800 to 600 gives about 29.4 and goes to the next page.
        float d = (_startPos.x - eventData.ScreenPosition.x) * SCREEN_UNITS / screenWidth;
        if (std::fabs(d) > SWIPE_UNITS) SetMixTabIndex(d < 0 ? MinTabIndex - 1 : MinTabIndex + 1);
    }
    CancelDrag();
}

void MySnapScroll::CancelDrag() {
    if (_callBack) _callBack();
    IsDragging = false;
}
