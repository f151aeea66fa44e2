#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

// The hint's arrow: an arc of beads from the mouth of the tube to lift to the mouth of the tube to
// pour into, ending in an arrowhead, drawn over the board in the board's own space. A light runs
// along it from start to end, held still when motion is reduced.
class HintCue : public Engine::Component {
public:
    static constexpr float MOUTH_ABOVE = 40;  // the arc's ends, this far above a tube's top edge
    static constexpr float BEAD_SPACING = 42; // along the chord
    static constexpr float RUN_SECONDS = 1.2f;
    static constexpr float DIM_ALPHA = 0.45f;

    std::vector<Engine::Ref<Engine::Image>> Beads; // as many as the longest arc needs
    Engine::Ref<Engine::Image> Head;

    void Show(const Engine::RectTransform& from, const Engine::RectTransform& to);
    void Hide();
    bool IsShown() const;
    int BeadsShown() const { return _shown; }

protected:
    void Update() override;

private:
    Engine::Vector2 MouthOf(const Engine::RectTransform& tube) const;
    void Light(float phase);

    int _shown = 0;
    float _age = 0;
};
