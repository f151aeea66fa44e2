#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace IronSource {

class Agent;

// Holds one handler subscribed to one event; once it is dropped the handler is gone, so a
// subscriber that dies can never be called.
using Subscription = std::shared_ptr<void>;

// An event of the agent, heard by every subscriber in the order they subscribed. Main thread only.
template <typename... Args> class Event {
public:
    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
        auto held = std::make_shared<std::function<void(Args...)>>(std::move(handler));
        _handlers.push_back(held);
        return held;
    }

private:
    friend class Agent;
    // A handler that drops another's subscription during the call is honoured: each handler is
    // looked up just before it runs.
    void Raise(const Args&... args) {
        std::erase_if(_handlers, [](const auto& handler) { return handler.expired(); });
        std::vector<std::weak_ptr<std::function<void(Args...)>>> handlers = _handlers;
        for (const auto& weak : handlers)
            if (auto handler = weak.lock()) (*handler)(args...);
    }
    std::vector<std::weak_ptr<std::function<void(Args...)>>> _handlers;
};

// The subscriptions of one subscriber, kept as long as it lives.
class Subscriptions {
public:
    template <typename... Args> void Add(Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> handler) {
        _held.push_back(event.Subscribe(std::move(handler)));
    }
    void Clear() { _held.clear(); }

private:
    std::vector<Subscription> _held;
};

} // namespace IronSource
