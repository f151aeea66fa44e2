#pragma once
#include <deque>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Notifications {

// The device's banner: a strip at the top of the screen, over everything, that shows each
// delivered notification for a few seconds, one after another. It also drives the delivery each
// frame. Lives on its own persistent canvas, OBJECT_NAME.
class NotificationToast : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "NotificationToastCanvas";
    static constexpr int SORTING_ORDER = 1100; // above the ad overlay: the device's banner is over any app

    static NotificationToast* Create();
    void Enqueue(std::string title, std::string body);
    // The room (canvas units below the top of the safe area) the banner takes while it shows, so a
    // game can keep its controls clear of it; 0 while nothing shows.
    static float Room();

protected:
    void Update() override;

private:
    void ShowNext();
    void KeepBelowTheNotch();

    Engine::Ref<Engine::GameObject> _banner;
    Engine::Ref<Engine::Text> _title;
    Engine::Ref<Engine::Text> _body;
    std::deque<std::pair<std::string, std::string>> _waiting;
    double _hideAt = 0; // unscaled time
    bool _showing = false;
};

} // namespace Notifications
