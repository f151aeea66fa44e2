#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenCore.h"

namespace Engine::Tweens {
namespace {
// Top-level tweens in creation order. Entries are only removed after a walk, so callbacks may
// create and kill tweens freely; the vectors keep their capacity, so frames do not allocate.
struct Running {
    static constexpr Teardown TEARDOWN = Teardown::Tweens;
    ~Running() {
        // Dropping captures may run arbitrary destructors, which find the list empty.
        auto dropped = std::move(Tweens);
        for (auto& core : dropped) core->Release();
    }
    std::vector<std::shared_ptr<TweenCore>> Tweens;
    std::vector<std::shared_ptr<TweenCore>> Ended;
    bool Updating = false;
};
Running& running() { return World::Current().Get<Running>(); }

bool IsOwnRunning(const TweenCore& core) { return core.IsRunning() && !core.Parent; }

// Ended tweens are released after the list is rebuilt, since dropping captures may run
// arbitrary destructors. Steps taken into a sequence are just dropped: it owns them now.
void Compact() {
    Running& state = running();
    std::vector<std::shared_ptr<TweenCore>>& tweens = state.Tweens;
    std::vector<std::shared_ptr<TweenCore>>& ended = state.Ended;
    size_t kept = 0;
    for (size_t i = 0; i < tweens.size(); ++i) {
        std::shared_ptr<TweenCore>& core = tweens[i];
        if (IsOwnRunning(*core)) {
            if (kept != i) tweens[kept] = std::move(core);
            ++kept;
        } else if (!core->Parent) ended.push_back(std::move(core));
    }
    tweens.resize(kept);
    for (auto& core : ended) core->Release();
    ended.clear();
}

template <typename Match> size_t KillWhere(const Match& match, bool complete) {
    std::vector<std::shared_ptr<TweenCore>>& tweens = running().Tweens;
    size_t count = 0;
    size_t end = tweens.size(); // tweens created by completion callbacks are spared
    for (size_t i = 0; i < end; ++i) {
        TweenCore* core = tweens[i].get();
        if (!IsOwnRunning(*core) || !match(*core)) continue;
        core->Kill(complete);
        ++count;
    }
    return count;
}

void AddComponentIds(const GameObject& object, bool includeChildren, std::vector<ObjectId>& ids) {
    for (auto& component : object.Components()) ids.push_back(component->GetInstanceId());
    if (!includeChildren) return;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        ids.push_back(object.Child(i)->GetInstanceId());
        AddComponentIds(*object.Child(i), true, ids);
    }
}
} // namespace

Tween Adopt(std::shared_ptr<TweenCore> core) {
    running().Tweens.push_back(core);
    return Tween(std::move(core));
}

void Update() {
    Running& state = running();
    if (state.Updating) {
        Diagnostics::Error("Tweens::Update called from inside a tween; ignored");
        return;
    }
    state.Updating = true;
    double scaled = Time::DeltaTime();
    double unscaled = Time::UnscaledDeltaTime();
    size_t end = state.Tweens.size();
    for (size_t i = 0; i < end; ++i) {
        TweenCore* core = state.Tweens[i].get();
        if (IsOwnRunning(*core)) core->Goto(core->Position() + (core->Unscaled ? unscaled : scaled), true);
    }
    state.Updating = false;
    Compact();
}

size_t Kill(ObjectId target, bool complete, bool includeChildren) {
    if (target.IsNone()) return 0;
    std::vector<ObjectId> targets{target};
    if (auto* object = dynamic_cast<GameObject*>(ObjectDB::Get(target))) AddComponentIds(*object, includeChildren, targets);
    return KillWhere([&targets](const TweenCore& core) { return std::find(targets.begin(), targets.end(), core.Target) != targets.end(); },
                     complete);
}

size_t KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

size_t ActiveCount() {
    size_t count = 0;
    for (auto& core : running().Tweens)
        if (IsOwnRunning(*core)) ++count;
    return count;
}

} // namespace Engine::Tweens
