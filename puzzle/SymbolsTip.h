#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine
class BoardCoach;
class PlayController;

// Offers the colour symbols once, in a small tip over the bottom controls, the first time a board
// shows colours easy to mix up (ColourSymbols::WorthOffering). Either answer is kept in the store
// and the tip never comes again; nor does it while the symbols are on. It shares its lane with the
// coach's notice and gives way while that shows.
class SymbolsTip : public Engine::Component {
public:
    static inline const std::string TITLE = "Some colours look alike";
    static inline const std::string QUESTION = "Show a symbol on each colour?";

    Engine::Ref<PlayController> Play;
    Engine::Ref<BoardCoach> Coach;
    Engine::Ref<Engine::GameObject> Panel;
    Engine::Ref<Engine::Button> ButtonYes;
    Engine::Ref<Engine::Button> ButtonNotNow;

    bool IsShown() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Answer(bool yes);

    uint32_t _judged = 0; // the colours of the board last looked at, one bit each
    bool _worth = false;  // the symbols help on that board
};
