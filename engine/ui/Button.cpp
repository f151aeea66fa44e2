/*
 * Turns pointer events into listener calls and a tint on the target graphic. The look depends on
 * two flags, interactable and pressed, and RefreshTint follows each change to them; taps and
 * scripted presses share Click.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"

namespace Engine {

void Button::Awake() {
    if (!TargetGraphic) TargetGraphic = GetComponent<Graphic>();
    RefreshTint();
}

void Button::OnDisable() {
    // Otherwise a button disabled while held could come back with the pressed tint.
    _pressed = false;
    RefreshTint();
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    RefreshTint();
}

void Button::RefreshTint() {
    if (Graphic* graphic = TargetGraphic.Get())
        graphic->StateTint = !_interactable ? DISABLED_TINT : _pressed ? PRESSED_TINT
                                                                       : Engine::Color::White();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!_interactable) return;
    _pressed = true;
    RefreshTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
    if (!_interactable || !IsActiveAndEnabled()) return;
    // A listener may add or clear listeners; run the ones present at the tap.
    std::vector<Listener> listeners = _listeners;
    // The state is checked once, before the loop, so a listener that disables the button does not
    // stop the rest.
    for (auto& listener : listeners) listener();
}

} // namespace Engine
