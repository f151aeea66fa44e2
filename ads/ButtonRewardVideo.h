#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
}

namespace Sloshkit {

// Keeps the button of its object tappable only while a rewarded video is ready (and the caller
// allows it), checked when it starts and every 1.5 s of game time after. Switched off, it leaves
// the button tappable, so a button that shows an ad only sometimes is never greyed otherwise.
class ButtonRewardVideo : public Engine::Component {
public:
    static constexpr float CHECK_SECONDS = 1.5f;
    bool interactable = true;
    // The placement its taps ask for: ready means a unit of it is loaded. Empty: any rewarded unit.
    std::string placement;

    void SetData(int numberTubeCanBuy) { interactable = numberTubeCanBuy > 0; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Check();
    Engine::Ref<Engine::Button> button;
    float _sinceCheck = 0;
};

} // namespace Sloshkit
