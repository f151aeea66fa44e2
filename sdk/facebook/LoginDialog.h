#pragma once
#include <functional>

namespace Engine {
class GameObject;
}

namespace Facebook {

// The login modal: a dimmed full screen that takes every tap, with the two choices. Built on its
// own persistent canvas above the game and below the device's toast.
class LoginDialog {
public:
    static constexpr int SORTING_ORDER = 900;
    // `onChoice(true)` for "Continue as Demo Player", `onChoice(false)` for "Cancel".
    static Engine::GameObject* Open(const char* name, std::function<void(bool)> onChoice);
};

} // namespace Facebook
