#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A tap target. Its graphic (the first on its object unless set) shows pressed and disabled looks.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    using Listener = std::function<void()>;
    Ref<Graphic> TargetGraphic;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Runs the listeners as a tap would (used by the script driver's press/release).
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    static constexpr Engine::Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1};
    static constexpr Engine::Color DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void RefreshTint();
    std::vector<Listener> _listeners;
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace Engine
