#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

// A banner at the top of the screen, shown while the player's progress does not reach the disk
// (full, read-only or locked storage) and gone once a save succeeds.
class StorageNotice : public Engine::Component {
public:
    // Builds the banner under `parent` (a canvas that lives for the whole run).
    static StorageNotice* Create(Engine::GameObject& parent);

protected:
    void Update() override;

private:
    Engine::GameObject* _banner = nullptr;
    Engine::Text* _label = nullptr;
    std::string _shown;
};
