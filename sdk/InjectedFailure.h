#pragma once
#include <optional>
#include <stdexcept>
#include <string>

// A stand-in service's test hook: the next call throws, as a real SDK's call may.
class InjectedFailure {
public:
    void FailNextCall(std::string message) { _message = std::move(message); }
    void ThrowIfArmed() {
        if (!_message) return;
        std::string message = std::move(*_message);
        _message.reset();
        throw std::runtime_error(message);
    }
    void Disarm() { _message.reset(); }

private:
    std::optional<std::string> _message;
};
