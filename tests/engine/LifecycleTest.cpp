/*
 * Records which engine hooks run, in what order and in which frame, and compares that with exact
 * lists. Components append "name.hook" strings to one shared journal, Frames(n) advances the
 * engine, and each expectation then reads what was gathered. Several tests run a frame and clear
 * the journal first, so that creation and start entries do not mix with the behaviour under test.
 * State kept in static members outlives a test, so the tests that use it set it again themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
// Shared by the components and lambdas below. Most checks compare the whole vector, so an extra or
// repeated hook fails a test just as a missing one does.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    // Read afresh at each hook, so a change shows from the next entry on.
    std::string Tag; // the object's name when not set
    bool ThrowInUpdate = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The entry is already in the journal when this throws, so a failing Update still counts
        // as having run.
        if (ThrowInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back((Tag.empty() ? Name() : Tag) + "." + hook); }
};

class LifecycleTest : public EngineFixture {
protected:
    // The journal is cleared after the base set-up, so a test starts empty whatever ran before it.
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }
    // Awake and OnEnable have already run when this returns for an active object. Setting Tag or
    // ThrowInUpdate on the result therefore affects later hooks only.
    Recorder* Make(const std::string& name, GameObject* parent = nullptr) {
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
    // The Tag changes from "first" to "wired" as the builder's last step, and the expected entries
    // say "wired", so hooks must wait until the builder has returned. They then go object by
    // object: both creation hooks of the root come before the child's Awake.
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
    // Switching the root off inside the builder holds back Awake as well as OnEnable. Both then
    // run within the first SetActive(true), with no frame needed.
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
    // Its OnDisable is recorded here and cleared below. Deactivating the parent must not report it
    // a second time, which is why "hidden" is absent from the expected list.
    hidden->GetGameObject().SetActive(false);
    Frames(1);
    journal.clear();
    parent->GetGameObject().SetActive(false);
    // The parent comes before its child here, whereas teardown after Destroy goes children first.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    journal.clear();
    Frames(1);
    EXPECT_TRUE(journal.empty()) << "inactive objects get no per-frame hooks";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTheReferenceReadsGone) {
    Recorder* recorder = Make("a");
    // Kept beside the raw pointer because it can be asked whether the component still exists. Once
    // the frame has ended, recorder itself must not be used.
    Ref<Recorder> ref(recorder);
    Frames(1);
    journal.clear();
    Destroy(&recorder->GetGameObject());
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Frames(1);
    EXPECT_FALSE(ref);
    // Going through a Ref to a destroyed component throws instead of reaching the old object. The
    // cast to void marks the value as deliberately unused.
    EXPECT_THROW((void)ref->Tag, MissingReferenceError);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}))
        << "no per-frame hooks once destroy was asked for";
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyHidesTheWholeSubtreeAtOnceAndTearsChildrenDownFirst) {
    struct Case {
        const char* Destroyed;
        std::vector<std::string> Teardown;
    };
    // The tree is p with children a and b, and a1 under a. Teardown finishes each child's subtree
    // before the object itself, siblings in creation order: for p that gives a1, a, b, p. Each
    // object gets OnDisable directly followed by its OnDestroy.
    const Case cases[] = {
        {"p", {"a1.OnDisable", "a1.OnDestroy", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "p.OnDisable", "p.OnDestroy"}},
        {"a", {"a1.OnDisable", "a1.OnDestroy", "a.OnDisable", "a.OnDestroy"}},
        {"a1", {"a1.OnDisable", "a1.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Destroyed);
        Recorder* p = Make("p");
        Recorder* a = Make("a", &p->GetGameObject());
        Recorder* a1 = Make("a1", &a->GetGameObject());
        Recorder* b = Make("b", &p->GetGameObject());
        Frames(1);
        journal.clear();
        Recorder* doomed = std::string(c.Destroyed) == "p" ? p : std::string(c.Destroyed) == "a" ? a
                                                                                                 : a1;
        Destroy(&doomed->GetGameObject());
        EXPECT_TRUE(a1->GetGameObject().IsDestroyRequested()) << "the leaf is in every destroyed subtree";
        // b lies only under p, so it is marked in the first case and must stay unmarked when a or
        // a1 is destroyed.
        EXPECT_EQ(b->GetGameObject().IsDestroyRequested(), doomed == p);
        Frames(1);
        // Survivors go on writing per-frame entries during the same frame. Searching for "Update"
        // drops "LateUpdate" entries too, which leaves only the teardown.
        std::vector<std::string> teardown;
        for (const std::string& entry : journal)
            if (entry.find("Update") == std::string::npos) teardown.push_back(entry);
        EXPECT_EQ(teardown, c.Teardown);
        for (const std::string& entry : c.Teardown) {
            std::string name = entry.substr(0, entry.find('.'));
            // The count needs the whole string to match, so "a.Update" is not confused with
            // "a1.Update". Zero means the object was skipped in the very frame that followed the
            // request.
            EXPECT_EQ(std::count(journal.begin(), journal.end(), name + ".Update"), 0) << name << " was marked at the request";
        }
        // Removes what is left of the tree, so the next case starts without it. When p was the
        // doomed one it is already gone and the pointer must not be touched.
        if (doomed != p) Destroy(&p->GetGameObject());
        Frames(1);
    }
}

TEST_F(LifecycleTest, AChildMovedOutOfADestroyedParentBeforeTheFrameEndsLivesOn) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c", &parent->GetGameObject());
    Recorder* elsewhere = Make("elsewhere");
    Frames(1);
    Destroy(&parent->GetGameObject());
    // Destroy has already marked the child along with its parent. Moving it under a live object
    // takes that mark off again, so it is spared at the end of the frame and still gets its
    // Update.
    child->GetGameObject().SetParent(&elsewhere->GetGameObject());
    Ref<Recorder> kept(child);
    journal.clear();
    Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(child->GetGameObject().IsDestroyRequested());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "c.Update"), journal.end());
}

// Calls Destroy on its own object from one hook.
class SelfDestroyer : public Component {
public:
    // Static because Awake and OnEnable run inside AddComponent, before a test could set a field
    // on the new component.
    static inline std::string Hook;
    static inline std::vector<std::string> Calls;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    // Records directly instead of through Note, so teardown never asks for another Destroy.
    void OnDestroy() override { Calls.push_back("OnDestroy"); }

private:
    // The call is noted before the request, so the hook that asks is part of the expected list.
    void Note(const std::string& hook) {
        Calls.push_back(hook);
        if (hook == Hook) Destroy(&GetGameObject());
    }
};

TEST_F(LifecycleTest, AnObjectMayDestroyItselfFromAnyOfItsHooks) {
    struct Case {
        const char* Hook;
        std::vector<std::string> Calls;
    };
    // A request made in Awake does not cut creation short: OnEnable still follows, but Start does
    // not. From Update on, the rest of the frame is skipped too, so the "Update" case has no
    // LateUpdate. OnDestroy comes once in each case.
    const Case cases[] = {
        {"Awake", {"Awake", "OnEnable", "OnDestroy"}},
        {"OnEnable", {"Awake", "OnEnable", "OnDestroy"}},
        {"Start", {"Awake", "OnEnable", "Start", "OnDestroy"}},
        {"Update", {"Awake", "OnEnable", "Start", "Update", "OnDestroy"}},
        {"LateUpdate", {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hook);
        SelfDestroyer::Hook = c.Hook;
        SelfDestroyer::Calls.clear();
        // The object may have asked for its own destruction by now, but it lives until a frame
        // ends, so the pointer is still good to wrap.
        Ref<SelfDestroyer> self(GameObject::Create("self")->AddComponent<SelfDestroyer>());
        // One frame reaches all hooks and the teardown. The other two would reveal a hook that
        // runs again afterwards.
        Frames(3);
        EXPECT_FALSE(self);
        EXPECT_EQ(SelfDestroyer::Calls, c.Calls);
    }
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObjectAndTheOtherComponentsRunning) {
    Recorder* kept = Make("o");
    // Both recorders sit on the object "o", so without tags their entries could not be told apart.
    kept->Tag = "kept";
    auto* gone = kept->GetGameObject().AddComponent<Recorder>();
    gone->Tag = "gone";
    Ref<Recorder> goneRef(gone);
    Frames(1);
    journal.clear();
    Destroy(gone);
    EXPECT_EQ(kept->GetGameObject().GetComponent<Recorder>(), kept);
    // Collecting all matches shows that the component is left out of searches from the request on,
    // although it is torn down only when the frame ends.
    std::vector<Recorder*> found;
    kept->GetGameObject().GetComponentsInChildren(found);
    EXPECT_EQ(found, std::vector<Recorder*>{kept}) << "a component asked to go is no longer found";
    Frames(1);
    EXPECT_FALSE(goneRef);
    // The teardown entries come after kept.LateUpdate, at the end of the frame. The doomed
    // component gets no Update of its own in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"kept.Update", "kept.LateUpdate", "gone.OnDisable", "gone.OnDestroy"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"kept.Update", "kept.LateUpdate"}));
    EXPECT_FALSE(kept->GetGameObject().IsDestroyRequested());
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    ExpectError("exception in Update: boom");
    Make("bad")->ThrowInUpdate = true;
    Make("good");
    Frames(1);
    EXPECT_EQ(ErrorLines.size(), 1u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
    // The component that threw is not switched off: it gets LateUpdate in the same frame.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "bad.LateUpdate"), journal.end());
}

// The one frame order every system relies on.
class OrderProbe : public Component {
protected:
    // Runs once, so there is one routine of each kind and one tween, and each adds a single entry
    // per frame. The tween is long enough to be still running in the measured frame.
    void Start() override {
        StartCoroutine(EveryFrame());
        StartCoroutine(AtEndOfFrame());
        Tweens::Value(0, 1, 10, [](float) { journal.push_back("tween"); });
    }
    void Update() override {
        journal.push_back("update");
        // Both fall due in the next frame, before anything else of it.
        MainThread::Post(Ref<OrderProbe>(this), [] { journal.push_back("queued"); });
        Timers::After(0, Ref<OrderProbe>(this), [] { journal.push_back("timer"); });
    }
    void LateUpdate() override { journal.push_back("late"); }
    Routine EveryFrame() {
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

TEST_F(LifecycleTest, FrameOrderIsQueueTimersRoutinesUpdateTweensLateEndOfFrame) {
    GameObject::Create("probe")->AddComponent<OrderProbe>();
    Frames(2); // starts, then one full frame
    // Clears the entries but not the pending work: the post and the timer set by the second
    // frame's Update are still waiting. They open the third frame as "queued" and "timer", and
    // that frame's own posts fall due after the check.
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"queued", "timer", "routine", "update", "tween", "late", "end-of-frame"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesTheSceneKeepsSurvivorsAndReportsDoneAfterCreationHooks) {
    SceneManager::Register("One", [] { GameObject::Create("one")->AddComponent<Recorder>(); });
    SceneManager::Register("Two", [] { GameObject::Create("two")->AddComponent<Recorder>(); });
    SceneManager::LoadScene("One");
    Recorder* keeper = Make("keeper");
    // Without this the keeper would go with the scene when "Two" replaces it.
    SceneManager::DontDestroyOnLoad(&keeper->GetGameObject());
    Frames(1);
    journal.clear();
    auto load = SceneManager::LoadSceneAsync("Two");
    // The handle reports done only after a frame has carried out the switch.
    EXPECT_FALSE(load->IsDone());
    Frames(1);
    EXPECT_TRUE(load->IsDone());
    // The survivor is found ahead of the new scene's object, so the index below relies on that
    // order.
    EXPECT_EQ(SceneManager::FindObjectOfType<Recorder>()->Name(), "keeper");
    auto all = SceneManager::FindObjectsOfType<Recorder>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->Name(), "two");
    // Gives the journal's size for an entry that is not there. A missing "one.OnDestroy" could
    // then not be less than anything, and the comparison would fail.
    auto position = [&](const std::string& entry) { return std::find(journal.begin(), journal.end(), entry) - journal.begin(); };
    EXPECT_LT(position("one.OnDestroy"), position("two.Awake"));
    ExpectError("no scene named 'Missing'");
    // An unknown name is logged and answered with false, not thrown.
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
}

// Loads another scene from its own Update, then checks it is still there.
class SceneSwitcher : public Component {
public:
    // Static so that the test can read it after the component has gone with its scene.
    static inline bool CallerSurvived = false;

protected:
    void Update() override {
        // Taken before the load, so the check afterwards asks the Ref and does not depend on this
        // object still existing.
        Ref<SceneSwitcher> self(this);
        SceneManager::LoadScene("Two");
        CallerSurvived = static_cast<bool>(self);
    }
};

TEST_F(LifecycleTest, ASceneLoadedFromItsOwnComponentSwitchesAtTheEndOfTheFrame) {
    SceneManager::Register("One", [] { GameObject::Create("one")->AddComponent<SceneSwitcher>(); });
    SceneManager::Register("Two", [] { GameObject::Create("two")->AddComponent<Recorder>(); });
    SceneManager::LoadScene("One");
    SceneSwitcher::CallerSurvived = false;
    Frames(2); // starts, then updates
    EXPECT_TRUE(SceneSwitcher::CallerSurvived);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Two");
    EXPECT_EQ(SceneManager::FindObjectOfType<SceneSwitcher>(), nullptr);
    // The new scene's creation hooks belong to the switch itself, so no further frame is needed to
    // see them.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "two.Awake"), journal.end());
}

TEST_F(LifecycleTest, AThrowingSceneBuilderIsLoggedAndWhatItBuiltStarts) {
    SceneManager::Register("Broken", [] {
        GameObject::Create("half")->AddComponent<Recorder>();
        throw std::runtime_error("the builder broke");
    });
    ExpectError("the builder broke");
    SceneManager::LoadSceneAsync("Broken");
    // The builder's exception is logged inside the frame and must not come out of it.
    EXPECT_NO_THROW(Frames(2));
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Broken");
    // Two frames give only one round of per-frame hooks: the first carries out the load with Awake
    // and OnEnable, the second runs the rest. The object made before the throw stays and behaves
    // normally.
    EXPECT_EQ(journal, (std::vector<std::string>{"half.Awake", "half.OnEnable", "half.Start", "half.Update", "half.LateUpdate"}));
}

TEST_F(LifecycleTest, GetComponentInChildrenFindsInactiveOnlyWhenAsked) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c", &parent->GetGameObject());
    child->GetGameObject().SetActive(false);
    GameObject& root = parent->GetGameObject();
    std::vector<Recorder*> all;
    // The second argument asks for inactive objects too. The two results are the root's own
    // component and the child's, so the search includes the object it starts from.
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
    child->GetGameObject().SetActive(true);
    // A disabled component is still found by GetComponent; being disabled only concerns its hooks.
    parent->SetEnabled(false);
    EXPECT_EQ(root.GetComponent<Recorder>(), parent);
    EXPECT_EQ(root.Find("c"), &child->GetGameObject());
    EXPECT_EQ(root.Find("missing"), nullptr);
}

} // namespace
