/*
 * Moves the shine from right to left with a delayed linear tween whose completion starts the next
 * pass.
 */
#include "shell/effects/FlashEfffect.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"

void FlashEfffect::Start() {
    if (Flash) StartFlashEffect(*Flash);
}

void FlashEfffect::StartFlashEffect(Engine::Image& image) {
    if (!Image) return;
    float width = Image->Transform().Size().x;
    // For a width of 540 the sweep runs from 560 to -540, beginning and ending outside the button.
    image.Transform().SetLocalPosition({width + 20, 0, 0});
    // Weak references, checked on completion, end the loop once either object is gone.
    Engine::Ref<FlashEfffect> self(this);
    Engine::Ref<Engine::Image> shine(&image);
    Engine::Tweens::LocalMoveX(image.Transform(), -width, time)
        .SetDelay(timeDelay)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self, shine] {
            if (self && shine) self->StartFlashEffect(*shine);
        });
}
