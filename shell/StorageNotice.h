#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

// A banner at the top of the safe area, shown while the player's progress does not reach the disk
// (full, read-only or locked storage) and gone once a save succeeds. The play screen moves its top
// bar down by Height(), so the banner hides none of it.
class StorageNotice : public Engine::Component {
public:
    static constexpr float BANNER_HEIGHT = 120; // canvas units

    // Builds the banner under `parent` (a canvas that lives for the whole run), in a stretched
    // child that the canvas's helper fits to the safe area.
    static StorageNotice* Create(Engine::GameObject& parent);
    // The room the banner takes below the top of the safe area: none while saving works.
    static float Height();

protected:
    void Update() override;

private:
    Engine::GameObject* _banner = nullptr;
    Engine::Text* _label = nullptr;
    std::string _shown;
};
