/*
 * Starts an endless up-and-down tween on each child when enabled, and on both enable and disable
 * first stops those tweens and puts the children back at height 0.
 */
#include "shell/dialogs/LoadingDots.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"

void LoadingDots::OnEnable() {
    Settle();
    // Delays grow with the index: child 0 starts at once, child 2 after 0.24 s.
    for (size_t i = 0; i < GetGameObject().ChildCount(); ++i)
        Engine::Tweens::LocalMoveY(GetGameObject().Child(i)->Transform(), HOP_HEIGHT, HOP_TIME)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetDelay(STAGGER * static_cast<float>(i))
            .SetUnscaled(true);
}

void LoadingDots::OnDisable() { Settle(); }

void LoadingDots::Settle() {
    for (size_t i = 0; i < GetGameObject().ChildCount(); ++i) {
        Engine::RectTransform& dot = GetGameObject().Child(i)->Transform();
        Engine::Tweens::Kill(dot.GetInstanceId(), false);
        dot.AnchoredPosition.y = 0;
    }
}
