// The frame calls only the components with an Update or LateUpdate, while pause and quit reach
// every active, enabled component, and activity follows switches and moves of any ancestor.
#include <gtest/gtest.h>

#include "engine/loop/Runtime.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Overrides the pause hook alone, so it would be passed over if pause went only to components that
// have an Update.
class PauseOnly : public Component {
public:
    int Pauses = 0;

protected:
    void OnApplicationPause(bool) override { ++Pauses; }
};

class QuitOnly : public Component {
public:
    int Quits = 0;

protected:
    void OnApplicationQuit() override { ++Quits; }
};

class Counter : public Component {
public:
    int Updates = 0;
    int LateUpdates = 0;

protected:
    void Update() override { ++Updates; }
    void LateUpdate() override { ++LateUpdates; }
};

// Has no Update, which shows that LateUpdate doesn't depend on one being there.
class LateOnly : public Component {
public:
    int LateUpdates = 0;

protected:
    void LateUpdate() override { ++LateUpdates; }
};

using FrameListsTest = EngineFixture;

TEST_F(FrameListsTest, PauseAndQuitReachComponentsWithoutAnUpdate) {
    GameObject* root = GameObject::Create("root");
    auto* pause = GameObject::Create("pause", root)->AddComponent<PauseOnly>();
    auto* quit = GameObject::Create("quit", root)->AddComponent<QuitOnly>();
    // Enough enables and frames for the lists to be cut down in between.
    for (int i = 0; i < 300; ++i) GameObject::Create("filler", root)->AddComponent<PauseOnly>()->SetEnabled(i % 2 == 0);
    // Half of the fillers, those with an odd number, are disabled by now. Over these frames the
    // two components under test must not be dropped along with them.
    Frames(3);
    Runtime::Pause(true);
    // Only the quit hooks are of interest here: the runtime goes on, and the test calls this twice
    // more.
    Runtime::Quit();
    EXPECT_EQ(pause->Pauses, 1);
    EXPECT_EQ(quit->Quits, 1);

    // Two ways to fall silent, one each: the component is disabled, or its object is switched off.
    // Both counts must then stay at 1.
    pause->SetEnabled(false);
    quit->GetGameObject().SetActive(false);
    Frames(2);
    Runtime::Pause(false);
    Runtime::Quit();
    EXPECT_EQ(pause->Pauses, 1);
    EXPECT_EQ(quit->Quits, 1);

    // Switched on again after frames have passed without them, both must be back for the next
    // call. Exactly 2 also shows that neither was entered twice.
    pause->SetEnabled(true);
    quit->GetGameObject().SetActive(true);
    Frames(2);
    Runtime::Pause(true);
    Runtime::Quit();
    EXPECT_EQ(pause->Pauses, 2);
    EXPECT_EQ(quit->Quits, 2);
}

TEST_F(FrameListsTest, EachHookRunsEveryFrameOnItsOwn) {
    auto* both = GameObject::Create("both")->AddComponent<Counter>();
    auto* late = GameObject::Create("late")->AddComponent<LateOnly>();
    // Four frames give four calls of each hook, whether a component has both or just one.
    Frames(4);
    EXPECT_EQ(both->Updates, 4);
    EXPECT_EQ(both->LateUpdates, 4);
    EXPECT_EQ(late->LateUpdates, 4);
}

TEST_F(FrameListsTest, ActivityFollowsSwitchesAndMovesOfAnyAncestor) {
    GameObject* shown = GameObject::Create("shown");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* middle = GameObject::Create("middle", shown);
    auto* counter = GameObject::Create("leaf", middle)->AddComponent<Counter>();
    GameObject& leaf = counter->GetGameObject();
    Frames(1);

    shown->SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    Frames(1);
    shown->SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    Frames(1);
    // One update from the frame before the switch-off, none while the root was off and one after
    // it came back. The leaf's own switch was never touched.
    EXPECT_EQ(counter->Updates, 2);

    // Moving an ancestor below an inactive object counts as switching off: the leaf is inactive at
    // once, and the next frame adds no update.
    middle->SetParent(hidden);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    Frames(1);
    EXPECT_EQ(counter->Updates, 2);
    // Switched on while its new ancestor is off, it stays out until the ancestor is on.
    middle->SetActive(false);
    middle->SetActive(true);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    hidden->SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    Frames(1);
    EXPECT_EQ(counter->Updates, 3);

    hidden->SetActive(false);
    // The reverse move brings the leaf back at once, with no SetActive on it or on the object
    // moved.
    middle->SetParent(shown);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    // An object created below an inactive parent is inactive in the hierarchy from the start.
    GameObject* child = GameObject::Create("late child", hidden);
    EXPECT_FALSE(child->ActiveInHierarchy());
}

} // namespace
