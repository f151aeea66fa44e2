/*
 * Pins down when component hooks run: at creation, on activation, per frame, on destruction and
 * across scene loads. Components write each hook into one shared journal, and the tests compare it
 * with the exact expected order. Most tests run a frame to get past creation, clear the journal,
 * do one thing and read what was added. Direct creation, copying from a template and deferred
 * destruction each have their own timing, and the tests rely on the difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
// Shared by every component in these tests and alive from one test to the next, so SetUp empties
// it.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    std::string Tag; // the object's name when not set
    bool ThrowInUpdate = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Thrown after the note, so the journal shows that Update was reached even when it fails.
        if (ThrowInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The tag is read when the hook runs, not when the component is added, so an entry also shows
    // how far the setup had come by then.
    void Note(const char* hook) { journal.push_back((Tag.empty() ? Name() : Tag) + "." + hook); }
};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }
    Recorder* Make(const std::string& name, GameObject* parent = nullptr) {
        // With plain creation, Awake and OnEnable have already run when this returns, so a Tag set
        // on the result misses them.
        return GameObject::Create(name, parent)->AddComponent<Recorder>();
    }
};

TEST_F(LifecycleTest, CreationHooksRunAtOnceAndStartWaitsForTheNextFrame) {
    Make("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateCopyAwakesAfterItIsBuiltAndInactiveOneAtFirstActivation) {
    // The first component's tag changes after the child is made. "wired.Awake" can therefore
    // appear only if no hook ran during building; an earlier one would carry the object's name or
    // "first".
    Prefab prefab{"P", [](GameObject& root) {
                      auto* first = root.AddComponent<Recorder>();
                      first->Tag = "first";
                      auto* child = GameObject::Create("child", &root);
                      child->AddComponent<Recorder>()->Tag = "child";
                      // Fields wired after children exist are visible to every creation hook.
                      first->Tag = "wired";
                  }};
    Instantiate(prefab);
    EXPECT_EQ(journal, (std::vector<std::string>{"wired.Awake", "wired.OnEnable", "child.Awake", "child.OnEnable"}));

    journal.clear();
    // The template switches its own root off, so even Awake waits until the copy is first
    // activated.
    Prefab hidden{"H", [](GameObject& root) {
                      root.AddComponent<Recorder>()->Tag = "h";
                      root.SetActive(false);
                  }};
    GameObject* copy = Instantiate(hidden);
    EXPECT_TRUE(journal.empty());
    copy->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheWholeActiveSubtree) {
    Recorder* parent = Make("p");
    Make("c", &parent->GetGameObject());
    Recorder* hidden = Make("hidden", &parent->GetGameObject());
    // This child gets its OnDisable here, before the journal is cleared, and must not get a second
    // one when its parent goes inactive.
    hidden->GetGameObject().SetActive(false);
    Frames(1);
    journal.clear();
    parent->GetGameObject().SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    journal.clear();
    Frames(1);
    EXPECT_TRUE(journal.empty()) << "inactive objects get no per-frame hooks";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTheReferenceReadsGone) {
    Recorder* recorder = Make("a");
    // The raw pointer dangles once the object is destroyed; the Ref can still be asked whether its
    // target exists.
    Ref<Recorder> ref(recorder);
    Frames(1);
    journal.clear();
    Destroy(&recorder->GetGameObject());
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Frames(1);
    EXPECT_FALSE(ref);
    // Use through a reference that reads gone throws and does not touch the dead object.
    EXPECT_THROW(ref->Tag, MissingReferenceError);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}))
        << "no per-frame hooks once destroy was asked for";
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> errors;
    Diagnostics::SetSink([&](const std::string& line) { errors.push_back(line); });
    Make("bad")->ThrowInUpdate = true;
    Make("good");
    Frames(1);
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // returns.
    Diagnostics::SetSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
    // The exception ends only that one Update call; the same object still gets its LateUpdate in
    // this frame.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "bad.LateUpdate"), journal.end());
}

// The one frame order every system relies on.
class OrderProbe : public Component {
protected:
    void Start() override {
        StartCoroutine(EveryFrame());
        StartCoroutine(AtEndOfFrame());
        // At ten seconds long, the tween is still running in the frame the test measures.
        Tweens::Value(0, 1, 10, [](float) { journal.push_back("tween"); });
    }
    void Update() override { journal.push_back("update"); }
    void LateUpdate() override { journal.push_back("late"); }
    Routine EveryFrame() {
        // The loop has no exit of its own; the routine ends when its object is deactivated or
        // destroyed.
        while (true) {
            co_await WaitOneFrame();
            journal.push_back("routine");
        }
    }
    Routine AtEndOfFrame() {
        while (true) {
            co_await WaitForEndOfFrame();
            journal.push_back("end-of-frame");
        }
    }
};

TEST_F(LifecycleTest, FrameOrderIsRoutinesUpdateTweensLateEndOfFrame) {
    GameObject::Create("probe")->AddComponent<OrderProbe>();
    Frames(2); // starts, then one full frame
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"routine", "update", "tween", "late", "end-of-frame"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesTheSceneKeepsSurvivorsAndReportsDoneAfterCreationHooks) {
    SceneManager::Register("One", [] { GameObject::Create("one")->AddComponent<Recorder>(); });
    SceneManager::Register("Two", [] { GameObject::Create("two")->AddComponent<Recorder>(); });
    SceneManager::LoadScene("One");
    // Made after scene One is loaded, so only the DontDestroyOnLoad call below saves it from the
    // next load.
    Recorder* keeper = Make("keeper");
    SceneManager::DontDestroyOnLoad(&keeper->GetGameObject());
    Frames(1);
    journal.clear();
    // The call only asks for the load; the next frame carries it out, so IsDone is false until
    // then.
    auto load = SceneManager::LoadSceneAsync("Two");
    EXPECT_FALSE(load->IsDone());
    Frames(1);
    EXPECT_TRUE(load->IsDone());
    // The survivor is found ahead of the new scene's objects, which is why "two" is at index 1
    // below.
    EXPECT_EQ(SceneManager::FindObjectOfType<Recorder>()->Name(), "keeper");
    auto all = SceneManager::FindObjectsOfType<Recorder>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->Name(), "two");
    // An entry that is absent gets the journal's size as its position, so a missing
    // "one.OnDestroy" fails the comparison below.
    auto position = [&](const std::string& entry) { return std::find(journal.begin(), journal.end(), entry) - journal.begin(); };
    EXPECT_LT(position("one.OnDestroy"), position("two.Awake"));
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
}

TEST_F(LifecycleTest, GetComponentInChildrenFindsInactiveOnlyWhenAsked) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c", &parent->GetGameObject());
    child->GetGameObject().SetActive(false);
    GameObject& root = parent->GetGameObject();
    std::vector<Recorder*> all;
    root.GetComponentsInChildren(all, true);
    // The search starts at the root itself: its own component and the inactive child's make two.
    EXPECT_EQ(all.size(), 2u);
    child->GetGameObject().SetActive(true);
    // Disabling a component stops its hooks but does not hide it from GetComponent.
    parent->SetEnabled(false);
    EXPECT_EQ(root.GetComponent<Recorder>(), parent);
    EXPECT_EQ(root.Find("c"), &child->GetGameObject());
    EXPECT_EQ(root.Find("missing"), nullptr);
}

} // namespace
