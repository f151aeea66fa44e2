/*
 * Picks the background's cut from its parent's proportions, then refits it; repeating this every
 * LateUpdate follows changes in screen size.
 */
#include "shell/helpers/BackgroundFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageFitter.h"
#include "shell/GameController.h"
#include "shell/PrefabController.h"

void BackgroundFitter::Fit() {
    auto* image = GetComponent<Engine::Image>();
    Engine::RectTransform* parent = Transform().Parent();
    if (!image || !parent || parent->Size().y <= 0) return;
    if (const PrefabController* art = GameController::PrefabController.Get()) {
        // The limit is 0.61875: a 1080 x 1920 parent (0.5625) stays portrait, a square one goes
        // wide.
        const bool wide = parent->Size().x / parent->Size().y > WIDE_FROM;
        image->Sprite = art->BackgroundCut(image->Sprite, wide);
    }
    if (auto* fitter = GetComponent<Engine::ImageFitter>()) fitter->Fit();
}
