#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

// An event without arguments whose subscribers are tied to an owner: a subscriber whose owner is
// gone is dropped instead of being called.
class ScreenEvent {
public:
    void Subscribe(const Engine::Object& owner, std::function<void()> callback) {
        _subscribers.push_back({owner.GetInstanceId(), std::move(callback)});
    }
    void Unsubscribe(const Engine::Object& owner) {
        std::erase_if(_subscribers, [&](const Subscriber& s) { return s.Owner == owner.GetInstanceId(); });
    }
    void Raise() {
        std::erase_if(_subscribers, [](const Subscriber& s) { return !Engine::ObjectDB::IsAlive(s.Owner); });
        // A callback may subscribe or unsubscribe: call a copy.
        std::vector<Subscriber> now = _subscribers;
        for (const Subscriber& s : now)
            if (Engine::ObjectDB::IsAlive(s.Owner)) s.Callback();
    }
    size_t Count() const { return _subscribers.size(); }

private:
    struct Subscriber {
        Engine::ObjectId Owner;
        std::function<void()> Callback;
    };
    std::vector<Subscriber> _subscribers;
};
