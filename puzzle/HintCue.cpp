#include "puzzle/HintCue.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "shell/base/ReducedMotion.h"

namespace {
float Length(Engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
} // namespace

Engine::Vector2 HintCue::MouthOf(const Engine::RectTransform& tube) const {
    const Engine::Rect rect = tube.LocalRect();
    const Engine::Vector2 world = tube.WorldMatrix().Apply({rect.Center().x, rect.y + rect.height + MOUTH_ABOVE});
    return Transform().WorldMatrix().Inverse().Apply(world);
}

// A quadratic curve through both mouths that bulges away from the chord, upwards where it can: so
// an arc between neighbours clears the tubes between them, and one between rows bends aside.
void HintCue::Show(const Engine::RectTransform& from, const Engine::RectTransform& to) {
    const Engine::Vector2 start = MouthOf(from), end = MouthOf(to);
    const Engine::Vector2 chord = end - start;
    const float length = std::max(Length(chord), 1.0f);
    Engine::Vector2 normal{-chord.y / length, chord.x / length};
    if (normal.y < 0 || (normal.y == 0 && normal.x < 0)) normal = normal * -1;
    const Engine::Vector2 control = start + chord * 0.5f + normal * (0.3f * length + 60);
    auto at = [&](float t) { return start * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + end * (t * t); };

    _shown = std::clamp(static_cast<int>(length / BEAD_SPACING), 3, static_cast<int>(Beads.size()));
    for (size_t i = 0; i < Beads.size(); ++i) {
        Engine::GameObject& bead = Beads[i]->GetGameObject();
        const bool used = static_cast<int>(i) < _shown;
        bead.SetActive(used);
        // The last stretch before the end is left to the arrowhead.
        if (!used) continue;
        const Engine::Vector2 point = at(0.9f * static_cast<float>(i) / static_cast<float>(_shown));
        bead.Transform().SetLocalPosition({point.x, point.y, 0});
    }
    const Engine::Vector2 tangent = (end - control) * 2;
    Engine::RectTransform& head = Head->Transform();
    head.SetLocalPosition({end.x, end.y, 0});
    head.LocalRotationZ = std::atan2(tangent.y, tangent.x) * Engine::Mathf::Rad2Deg;
    Head->GetGameObject().SetActive(true);
    GetGameObject().SetActive(true);
    _age = 0;
    Light(0);
}

void HintCue::Hide() { GetGameObject().SetActive(false); }

bool HintCue::IsShown() const { return GetGameObject().ActiveSelf(); }

void HintCue::Update() {
    _age += Engine::Time::DeltaTime();
    Light(std::fmod(_age / RUN_SECONDS, 1.0f));
}

// A bright band runs from the first bead to the head; with motion reduced every bead stays lit.
void HintCue::Light(float phase) {
    const bool still = ReducedMotion::IsOn();
    for (int i = 0; i < _shown; ++i) {
        const float position = static_cast<float>(i) / static_cast<float>(_shown);
        const float distance = std::abs(position - phase);
        const float glow = still ? 1 : std::max(0.0f, 1 - 4 * std::min(distance, 1 - distance));
        Beads[static_cast<size_t>(i)]->Color.a = DIM_ALPHA + (1 - DIM_ALPHA) * glow;
    }
}
