#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Component.h"
#include "shell/helpers/ScreenEvent.h"

namespace Engine {
class Canvas;
class GameObject;
class RectTransform;
} // namespace Engine

// Sits on each canvas: keeps SafeAreaTransform inside the device's safe area, scales by height on
// wide phones, and watches the screen for all canvases (the first active one watches).
class CanvasHelper : public Engine::Component {
public:
    // From this width-to-height ratio up (landscape), the board, the background and the dialogs
    // use the width; phones and tablets held upright keep the portrait design.
    static constexpr float WIDE_ASPECT = 1;
    Engine::Ref<Engine::RectTransform> SafeAreaTransform; // a stretched child of the canvas; may be unset

    // The one line a canvas needs: a helper on it, fitting `safeArea` (may be null).
    static CanvasHelper* AddTo(Engine::GameObject& canvasObject, Engine::RectTransform* safeArea = nullptr);

    static ScreenEvent& onOrientationChange();
    static ScreenEvent& onResolutionChange();
    static bool isLandscape();
    static bool WideLayout();
    // In canvas units; the visible screen when no canvas has a helper.
    static Engine::Vector2 GetCanvasSize();
    static Engine::Vector2 GetSafeAreaSize();
    static const std::vector<Engine::Ref<CanvasHelper>>& Helpers();
    // The helper that watches the screen this frame: the first active one, or null.
    static CanvasHelper* Watcher();

    void ApplySafeArea();

protected:
    void Awake() override;
    void Start() override { ApplySafeArea(); }
    void Update() override;
    void OnDestroy() override;

private:
    static void OrientationChanged();
    static void SafeAreaChanged();
    static void ResolutionChanged();
    static void RefitAll();

    Engine::Ref<Engine::Canvas> _canvas;
    float _sceneMatch = -1; // the canvas scaler's weight as the scene set it
};
