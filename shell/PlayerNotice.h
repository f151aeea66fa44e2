#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

// A short line at the top of the safe area, above the dialogs, for a few seconds: what came of
// something the player asked for that leaves no dialog open to say it (an imported file).
class PlayerNotice : public Engine::Component {
public:
    static constexpr float HEIGHT = 200; // canvas units
    static constexpr double SECONDS = 4; // long enough to read a reason

    // Builds the notice under `parent`, a stretched object that lives for the whole run.
    static PlayerNotice* Create(Engine::GameObject& parent);
    // Shows `text` at once, in place of what shows; nothing where no notice was built.
    static void Show(const std::string& text);
    // What shows now; empty while nothing does.
    static std::string Shown();

protected:
    void Update() override;

private:
    Engine::GameObject* _banner = nullptr;
    Engine::Text* _label = nullptr;
    double _hideAt = 0; // unscaled time
};
