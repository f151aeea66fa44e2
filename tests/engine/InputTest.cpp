/*
 * Queues pointer events, steps frames and counts which widgets react, to pin down who receives a
 * tap, when a press becomes a click and when it becomes a drag. An event names a world position;
 * the raycast finds the topmost graphic there, and the nearest ancestor that handles the press
 * receives it. The last test checks how a layout row places and measures its children, without any
 * input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
// A second press handler beside a button, as press feedback is.
class PressProbe : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    int Downs = 0, Ups = 0;
    void OnPointerDown(const PointerEventData&) override { ++Downs; }
    void OnPointerUp(const PointerEventData&) override { ++Ups; }
};

class InputTest : public EngineFixture {
protected:
    // The Image gives the object something a raycast can hit; without it, taps would pass through.
    // The position is relative to the parent.
    GameObject* Widget(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
        auto* object = GameObject::Create(name, parent);
        object->Transform().SizeDelta = size;
        object->Transform().AnchoredPosition = position;
        object->AddComponent<Image>();
        return object;
    }
    // The listener keeps a reference to the counter, so the counter has to outlive the button.
    // Buttons are 200 by 100 canvas units unless a test resizes them.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position, int& clicks) {
        GameObject* object = Widget(name, parent, position, {200, 100});
        auto* button = object->AddComponent<Button>();
        button->AddListener([&clicks] { ++clicks; });
        return button;
    }
    // Canvas units from the centre to world units.
    Vector2 World(Vector2 canvas) { return canvas * (10.0f / 1920); }
    // Press and release get a frame each, so the press has been handled before the release
    // arrives.
    void Tap(Vector2 canvas) {
        EventSystem::Queue(EventSystem::Phase::Down, World(canvas));
        Frames(1);
        EventSystem::Queue(EventSystem::Phase::Up, World(canvas));
        Frames(1);
    }
};

TEST_F(InputTest, TheTopmostWidgetTakesTheTapAndCoveredOrHiddenOnesGetNothing) {
    GameObject* canvas = MakeCanvas();
    int below = 0, above = 0;
    MakeButton("below", canvas, {0, 0}, below);
    // Same place and size as the first button, but created later under the same parent, so it lies
    // on top.
    Button* top = MakeButton("above", canvas, {0, 0}, above);
    Tap({0, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    top->GetGameObject().SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(below, 1);

    top->GetGameObject().SetActive(true);
    top->GetComponent<Image>()->RaycastTarget = false; // takes no taps: they fall through
    Tap({0, 0});
    EXPECT_EQ(below, 2);
    EXPECT_EQ(above, 1);
    // Well outside both buttons, which reach 100 to the side and 50 up and down. The sum stays at
    // the 1 + 2 clicks made before.
    Tap({500, 500});
    EXPECT_EQ(below + above, 3);
}

TEST_F(InputTest, ATapOnAChildGoesToTheNearestAncestorThatHandlesIt) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("button", canvas, {100, 0}, clicks);
    // Centred on the button, so the tap lands on a child, which has no press handler of its own.
    Widget("icon", &button->GetGameObject(), {0, 0}, {50, 50});
    auto* label = GameObject::Create("label", &button->GetGameObject());
    label->AddComponent<Text>()->RaycastTarget = true;
    Tap({100, 0});
    EXPECT_EQ(clicks, 1);
    // Same tap, same place: a button that isn't interactable must not click, so the count stays at
    // 1.
    button->SetInteractable(false);
    Tap({100, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, EveryPressHandlerOnTheObjectHearsDownAndUpAndTheButtonStillClicksOnce) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("button", canvas, {0, 0}, clicks);
    auto* first = button->GetGameObject().AddComponent<PressProbe>();
    auto* second = button->GetGameObject().AddComponent<PressProbe>();
    EventSystem::Queue(EventSystem::Phase::Down, World({0, 0}));
    Frames(1);
    // The frame between press and release makes the held state visible: the tint is on now and has
    // to be white again after the release.
    EXPECT_EQ(button->TargetGraphic->StateTint, Button::PRESSED_TINT);
    EXPECT_EQ(first->Downs, 1);
    EXPECT_EQ(second->Downs, 1);
    EventSystem::Queue(EventSystem::Phase::Up, World({0, 0}));
    Frames(1);
    EXPECT_EQ(button->TargetGraphic->StateTint, Color::White());
    EXPECT_EQ(first->Ups, 1);
    EXPECT_EQ(second->Ups, 1);
    EXPECT_EQ(clicks, 1);
}

// A press clicks only when it ends over the button it began on, with no drag on the way; the button
// hears one up per press, and at once when it is hidden while held. The button is small and its
// neighbour close, so a release outside it stays within the drag threshold.
TEST_F(InputTest, APressClicksOnlyWhenReleasedOverItsButtonWithoutADragOnTheWay) {
    enum class Act { Down,
                     Move,
                     Up,
                     Hide,
                     Show };
    struct Step {
        Act What;
        // Steps without a position act at the origin, the centre of the small button.
        Vector2 At{};
    };
    const struct {
        const char* Name;
        std::vector<Step> Steps;
        int Clicks;
        // Ups heard before the release is queued: 1 only where hiding the button ends the press
        // early.
        int UpsBeforeRelease;
    } cases[] = {
        {"press and release inside", {{Act::Down}, {Act::Move, {8, 8}}, {Act::Up, {8, 8}}}, 1, 0},
        {"release over the neighbour", {{Act::Down}, {Act::Move, {16, 0}}, {Act::Up, {16, 0}}}, 0, 0},
        {"release over nothing", {{Act::Down}, {Act::Move, {0, 16}}, {Act::Up, {0, 16}}}, 0, 0},
        {"drag past the threshold and back", {{Act::Down}, {Act::Move, {0, 25}}, {Act::Move, {0, 0}}, {Act::Up, {0, 0}}}, 0, 0},
        {"hide while held", {{Act::Down}, {Act::Hide}, {Act::Show}, {Act::Up}}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts each case on a fresh engine, so no widget, held press or drag is carried over
        // from the last one.
        TearDown();
        SetUp();
        GameObject* canvas = MakeCanvas();
        int clicks = 0, neighbourClicks = 0;
        Button* button = MakeButton("small", canvas, {0, 0}, clicks);
        button->GetGameObject().Transform().SizeDelta = {24, 24};
        // The small button reaches from -12 to 12 and the neighbour from 14 to 38. So (8, 8) is
        // inside, (16, 0) is on the neighbour and (0, 16) is on nothing, while only the move to
        // (0, 25) goes far enough to be a drag.
        MakeButton("neighbour", canvas, {26, 0}, neighbourClicks)->GetGameObject().Transform().SizeDelta = {24, 24};
        auto* probe = button->GetGameObject().AddComponent<PressProbe>();
        for (const Step& step : c.Steps) {
            // Checked before the release goes out. Afterwards the total is 1 in every case, and an
            // early up could no longer be told from a normal one.
            if (step.What == Act::Up) {
                EXPECT_EQ(probe->Ups, c.UpsBeforeRelease);
            }
            switch (step.What) {
            case Act::Down: EventSystem::Queue(EventSystem::Phase::Down, World(step.At)); break;
            case Act::Move: EventSystem::Queue(EventSystem::Phase::Move, World(step.At)); break;
            case Act::Up: EventSystem::Queue(EventSystem::Phase::Up, World(step.At)); break;
            case Act::Hide: button->GetGameObject().SetActive(false); break;
            case Act::Show: button->GetGameObject().SetActive(true); break;
            }
            // A frame per step, so hiding and showing take effect between the pointer events as
            // they would in play.
            Frames(1);
        }
        EXPECT_EQ(probe->Downs, 1);
        EXPECT_EQ(probe->Ups, 1) << "one up per press";
        EXPECT_EQ(clicks, c.Clicks);
        EXPECT_EQ(neighbourClicks, 0) << "the neighbour heard no press";
    }
}

TEST_F(InputTest, ALaterCanvasDrawsAndHitsAboveAnEarlierOneByItsSortingOrder) {
    int low = 0, high = 0;
    // The canvas with the higher order is created first. If creation order decided, the button on
    // the second canvas would get the tap.
    MakeButton("high", MakeCanvas(10), {0, 0}, high);
    MakeButton("low", MakeCanvas(0), {0, 0}, low);
    Tap({0, 0});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(InputTest, ADragPastTheThresholdScrollsAndDoesNotClick) {
    GameObject* canvas = MakeCanvas();
    GameObject* view = Widget("view", canvas, {0, 0}, {600, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("content", view);
    content->Transform().SizeDelta = {600, 1200};
    content->Transform().Pivot = {0.5f, 1};
    // With the pivot on its upper edge, the content starts level with the top of the view, 200
    // above the centre. It is 800 taller than the view, which leaves plenty of room to scroll.
    content->Transform().AnchoredPosition = {0, 200};
    scroll->Content = &content->Transform();
    int clicks = 0;
    MakeButton("item", content, {0, -100}, clicks);

    EventSystem::Queue(EventSystem::Phase::Down, World({0, 100}));
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Moves up by 20 per frame, from 100 to 300, so the drag begins on the way and turns the
        // press into a scroll.
        EventSystem::Queue(EventSystem::Phase::Move, World({0, 100.0f + 20 * i}));
        Frames(1);
    }
    EventSystem::Queue(EventSystem::Phase::Up, World({0, 300}));
    Frames(1);
    EXPECT_EQ(clicks, 0);
    // From its start at 200 the content must have followed the pointer by more than 100 of the 200
    // units dragged.
    EXPECT_GT(content->Transform().AnchoredPosition.y, 300);
    // Two seconds without input, enough for the movement to run out.
    Frames(120);
    EXPECT_NEAR(scroll->BoundsOffset().y, 0, 1) << "inertia ends inside the bounds";
}

TEST_F(InputTest, ALayoutRowCentresItsShownChildrenAtOnceAndMeasuresThem) {
    GameObject* canvas = MakeCanvas();
    GameObject* row = GameObject::Create("row", canvas);
    row->Transform().SizeDelta = {1000, 200};
    row->AddComponent<HorizontalLayoutGroup>()->Spacing = 20;
    std::vector<GameObject*> slots;
    for (int i = 0; i < 3; ++i) {
        slots.push_back(GameObject::Create("slot", row));
        slots.back()->Transform().SizeDelta = {100, 200};
    }
    // Three slots of 100 and two gaps of 20 make 340, so the row starts at -170 and the first
    // slot's centre is at -120. No frame has run: the position is right as soon as it is read.
    EXPECT_FLOAT_EQ(slots[0]->Transform().LocalPosition().x, -120);
    EXPECT_FLOAT_EQ(slots[2]->Transform().LocalPosition().x, 120);
    slots[1]->Transform().SizeDelta = {100, 240};
    // The width is the sum with gaps, the height that of the tallest child, here 240, even though
    // it exceeds the row's own 200.
    EXPECT_EQ(row->GetComponent<HorizontalLayoutGroup>()->ContentSize(), (Vector2{340, 240}));
    // The hidden slot gives up its width and its gap: 100 + 20 + 100 = 220, which puts the centres
    // at -60 and 60.
    slots[2]->SetActive(false);
    EXPECT_FLOAT_EQ(slots[0]->Transform().LocalPosition().x, -60);
    EXPECT_FLOAT_EQ(slots[1]->Transform().LocalPosition().x, 60);
    EXPECT_EQ(row->GetComponent<HorizontalLayoutGroup>()->ContentSize(), (Vector2{220, 240}));
}

} // namespace
