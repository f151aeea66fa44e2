/*
 * Checks nested scrolling: vertical lists (MyScrollRect) inside a horizontal view whose pages are
 * snapped by MySnapScroll. Build wires up the scene, and Gesture or Swipe plays a finger through
 * the event queue, one step per frame. A list under the finger takes the gesture itself or passes
 * it to the outer view and the snapper, depending on the first movement. On release the snapper
 * picks a page, and the content then glides there, so tests check the index at once but the
 * position only after some seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "shell/helpers/MyScrollRect.h"
#include "shell/helpers/MySnapScroll.h"
#include "support/EngineFixture.h"

using Engine::Vector2;

namespace {
constexpr float PAGE_WIDTH = 1080, PAGE_HEIGHT = 1600, LIST_HEIGHT = 4000;

// Five pages side by side, each a vertical list, in a horizontally dragged view (screen 1080 x 1920,
// so a canvas unit is a pixel).
class PagedScrollTest : public EngineFixture {
protected:
    void Build(int pages = 5) {
        Engine::GameObject* canvas = MakeCanvas();
        Engine::GameObject* view = Box("Pages", canvas, {PAGE_WIDTH, PAGE_HEIGHT});
        view->AddComponent<Engine::Mask>();
        Outer = view->AddComponent<Engine::ScrollRect>();
        Outer->Horizontal = true;
        Outer->Vertical = false;
        Outer->Inertia = false;
        Snap = view->AddComponent<MySnapScroll>();
        // The content and the pages carry no Image, so a finger meets the list, which then decides
        // where the gesture goes.
        Engine::GameObject* content = Box("Content", view, {PAGE_WIDTH * float(pages), PAGE_HEIGHT}, false);
        Outer->Content = &content->Transform();
        Snap->ContentPanel = &content->Transform();
        for (int i = 0; i < pages; ++i) {
            Engine::GameObject* page = Box("Page" + std::to_string(i), content, {PAGE_WIDTH, PAGE_HEIGHT}, false);
            Snap->Tabs.push_back(&page->Transform());
            Engine::GameObject* list = Box("List", page, {PAGE_WIDTH, PAGE_HEIGHT});
            auto* scroll = list->AddComponent<MyScrollRect>();
            Engine::RectTransform& items = Box("Items", list, {PAGE_WIDTH, LIST_HEIGHT}, false)->Transform();
            items.AnchorMin = items.AnchorMax = items.Pivot = {0.5f, 1}; // the list starts at its top
            scroll->Content = &items;
            // Both links are needed for a sideways gesture begun on a list: one lets it drag the
            // outer view, the other lets the snapper choose a page on release.
            scroll->parentScroll = Outer;
            scroll->parentMySnapScroll = Snap;
            Lists.push_back(scroll);
        }
        // The snapper lays out the pages and settles its index when it starts, so a frame must run
        // before a test reads either.
        Frames(1);
    }
    Engine::GameObject* Box(const std::string& name, Engine::GameObject* parent, Vector2 size, bool takesTaps = true) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        object->Transform().SizeDelta = size;
        if (takesTaps) object->AddComponent<Engine::Image>();
        return object;
    }
    // 1920 canvas units correspond to 10 world units in height, so {0, 960} becomes {0, 5}.
    static Vector2 World(Vector2 canvas) { return canvas * (10.0f / 1920); }
    // A finger moved through `points` (canvas units from the centre), a frame per step, then lifted.
    void Gesture(std::initializer_list<Vector2> points) {
        auto at = points.begin();
        Engine::EventSystem::Queue(Engine::EventSystem::Phase::Down, World(*at));
        Frames(1);
        for (++at; at != points.end(); ++at) {
            Engine::EventSystem::Queue(Engine::EventSystem::Phase::Move, World(*at));
            Frames(1);
        }
        // The finger lifts where it last was, so the release adds no movement.
        Engine::EventSystem::Queue(Engine::EventSystem::Phase::Up, World(*(points.end() - 1)));
        Frames(1);
    }
    // Two moves rather than one: the first sets the direction, the second completes the distance.
    void Swipe(float dx) { Gesture({{0, 0}, {dx / 2, 0}, {dx, 0}}); }
    float ContentX() const { return Snap->ContentPanel->AnchoredPosition.x; }
    float ListY(int page) const { return Lists[static_cast<size_t>(page)]->Content->LocalPosition().y; }

    Engine::ScrollRect* Outer = nullptr;
    MySnapScroll* Snap = nullptr;
    std::vector<MyScrollRect*> Lists;
};

TEST_F(PagedScrollTest, ASwipeOfTenPercentMovesAPageFivePercentSnapsBackAndTheEndsHold) {
    Build();
    EXPECT_EQ(Snap->MinTabIndex, 2);
    // The middle page lies at 0, so the first of five is two widths to the left, at -2160.
    EXPECT_EQ(Snap->Tabs[0]->AnchoredPosition.x, -2 * PAGE_WIDTH);
    struct Case {
        int From;
        float Fraction; // of the screen width; negative: the finger moves left
        int To;
    };
    // On a 1080 screen 5% is 54 units and 10% is 108. A finger moving left goes to the next page
    // and one moving right to the previous; the last two cases would leave the range at either
    // end.
    for (Case c : {Case{2, -0.05f, 2}, Case{2, 0.05f, 2}, Case{2, -0.10f, 3}, Case{2, 0.10f, 1}, Case{4, -0.10f, 4}, Case{0, 0.10f, 0}}) {
        SCOPED_TRACE("from " + std::to_string(c.From) + " by " + std::to_string(c.Fraction));
        Snap->SetMixTabIndex(c.From);
        // Lets the glide to the starting page finish, so it does not mix with the swipe.
        Seconds(1);
        Swipe(c.Fraction * PAGE_WIDTH);
        EXPECT_EQ(Snap->MinTabIndex, c.To);
        EXPECT_FALSE(Snap->IsDragging);
        EXPECT_FALSE(Outer->IsDragging());
        Seconds(1.5f);
        // The content moves opposite to its page: page 3 lies at 1080, so the content rests at
        // -1080.
        EXPECT_NEAR(ContentX(), -Snap->Tabs[static_cast<size_t>(c.To)]->AnchoredPosition.x, 1);
        EXPECT_EQ(ListY(c.From), Lists[static_cast<size_t>(c.From)]->Content->LocalPosition().y);
    }
    // Dragged past the first page, the content stops at it.
    Snap->SetMixTabIndex(0);
    Seconds(1.5f);
    Engine::EventSystem::Queue(Engine::EventSystem::Phase::Down, World({0, 0}));
    for (float x : {100.0f, 300.0f, 500.0f}) {
        Engine::EventSystem::Queue(Engine::EventSystem::Phase::Move, World({x, 0}));
        Frames(1);
        // Page 0 lies at -2160, so the content is centred on it at 2160. That limit must hold
        // during the drag, not just after the release.
        EXPECT_LE(ContentX(), 2 * PAGE_WIDTH + 0.01f);
    }
    Engine::EventSystem::Queue(Engine::EventSystem::Phase::Up, World({500, 0}));
    Frames(1);
}

TEST_F(PagedScrollTest, AGestureThatStartsVerticalScrollsTheListToTheEndAndReleasesTheParents) {
    Build();
    float listBefore = ListY(2), pageBefore = ContentX();
    // Mostly up first, then far to the left: still the list's gesture.
    Gesture({{0, 0}, {5, 60}, {-200, 120}, {-400, 160}});
    EXPECT_GT(ListY(2), listBefore + 100);
    EXPECT_EQ(ContentX(), pageBefore);
    EXPECT_EQ(Snap->MinTabIndex, 2);
    EXPECT_FALSE(Outer->IsDragging()) << "the parent heard the end";
    EXPECT_FALSE(Snap->IsDragging);

    // Mostly sideways first: the list stays put and the outer view pages.
    float listNow = ListY(2);
    // The first move is 60 sideways against 5 up. The finger ends 200 to the left, about 18% of
    // the width, so the page turns, and the 150 upwards is ignored.
    Gesture({{0, 0}, {-60, 5}, {-200, 150}});
    EXPECT_EQ(ListY(2), listNow);
    EXPECT_EQ(Snap->MinTabIndex, 3);
}

TEST_F(PagedScrollTest, AFirstDragWithEqualComponentsCountsAsSideways) {
    Build();
    float listBefore = ListY(2);
    // The finger returns to its start, so the swipe distance is zero and only the choice of
    // direction is tested.
    Gesture({{0, 0}, {40, 40}, {0, 0}});
    EXPECT_EQ(ListY(2), listBefore);
}

TEST_F(PagedScrollTest, TheWheelScrollsTheListUnderThePointerWithinItsBounds) {
    Build();
    float top = ListY(2);
    Engine::EventSystem::QueueScroll(World({0, 0}), {0, -2}); // two notches towards the user
    Frames(1);
    EXPECT_NEAR(ListY(2), top + 2 * Lists[2]->ScrollSensitivity, 0.01f);
    // Ten notches back after two forward would overshoot the top by eight.
    Engine::EventSystem::QueueScroll(World({0, 0}), {0, 10});
    Frames(1);
    EXPECT_NEAR(ListY(2), top, 0.01f) << "back at the top, not beyond";
}

TEST_F(PagedScrollTest, FewerPagesKeepTheIndexOnThemAndNoPagesDoNothing) {
    Build(2);
    EXPECT_EQ(Snap->MinTabIndex, 1) << "the default middle of five is not a page of two";
    Snap->SetMixTabIndex(0);
    Swipe(-0.10f * PAGE_WIDTH);
    // The first swipe goes from page 0 to 1; the second has no page left and must stay there.
    Swipe(-0.10f * PAGE_WIDTH);
    EXPECT_EQ(Snap->MinTabIndex, 1);
    Seconds(1.5f);
    EXPECT_NEAR(ContentX(), -Snap->Tabs[1]->AnchoredPosition.x, 1);

    // A minimised window: a release measures no swipe.
    Engine::PointerEventData data;
    // The handlers are called directly because the screen size has to change between press and
    // release. With a width of 0 the swipe fraction, 500 / 0, has no meaning, so the index must
    // not move.
    Snap->StartDrag(data);
    Platform->Screen = {0, 0};
    data.ScreenPosition = {500, 0};
    Snap->StopDrag(data);
    EXPECT_EQ(Snap->MinTabIndex, 1);
    Platform->Screen = {1080, 1920};

    ExpectError("paging is off");
    // A null entry makes Init give up on the whole set: PageCount becomes 0, though two valid
    // pages are still in Tabs.
    Snap->Tabs.push_back(nullptr);
    Snap->Init();
    EXPECT_EQ(Snap->PageCount(), 0);
    Swipe(-0.10f * PAGE_WIDTH);
    float released = ContentX();
    Seconds(0.5f);
    EXPECT_EQ(ContentX(), released) << "no glide with no pages";
    EXPECT_EQ(Snap->MinTabIndex, 1);
}
} // namespace
