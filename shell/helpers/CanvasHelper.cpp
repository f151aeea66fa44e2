/*
 * Keeps every registered canvas fitted to the screen and tells subscribers when the screen
 * changes. Each helper adds itself to a list held by the world, and the first active one compares
 * the screen each frame with the values last seen. On a difference those values are stored first,
 * then all live helpers are refitted, and after a turn or a desktop resize an event is raised
 * last, so subscribers read the new state and layout. The size queries walk the same list and fall
 * back to the controller's screen size when it holds no usable helper.
 */
#include "shell/helpers/CanvasHelper.h"

#include <algorithm>

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "shell/GameController.h"

namespace {
bool SameRect(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// What every helper shares; lives as long as the engine's world.
struct ScreenWatch {
    ScreenEvent OrientationChange;
    ScreenEvent ResolutionChange;
    bool IsLandscape = false;
    std::vector<Engine::Ref<CanvasHelper>> Helpers; // in registration order
    bool Initialized = false;
    Engine::ScreenOrientation LastOrientation = Engine::ScreenOrientation::Portrait;
    Engine::Vector2 LastResolution;
    Engine::Rect LastSafeArea;
};
ScreenWatch& Watch() { return Engine::World::Current().Get<ScreenWatch>(); }
Engine::Platform& Screen() { return Engine::Platform::Current(); }

bool Landscape(Engine::ScreenOrientation orientation) {
    return orientation == Engine::ScreenOrientation::LandscapeLeft || orientation == Engine::ScreenOrientation::LandscapeRight;
}
} // namespace

CanvasHelper* CanvasHelper::AddTo(Engine::GameObject& canvasObject, Engine::RectTransform* safeArea) {
    // Awake waits for the field when the canvas is being built; otherwise it fits at Start.
    auto* helper = canvasObject.AddComponent<CanvasHelper>();
    helper->SafeAreaTransform = safeArea;
    return helper;
}

ScreenEvent& CanvasHelper::onOrientationChange() { return Watch().OrientationChange; }
ScreenEvent& CanvasHelper::onResolutionChange() { return Watch().ResolutionChange; }
bool CanvasHelper::isLandscape() { return Watch().IsLandscape; }

// The height check avoids a division by zero. A 1920 by 1080 screen gives about 1.78 and is wide,
// 1080 by 1920 gives about 0.56 and is not, and an exact square counts as wide.
bool CanvasHelper::WideLayout() {
    Engine::Vector2 screen = Screen().ScreenSize();
    return screen.y > 0 && screen.x / screen.y >= WIDE_ASPECT;
}
const std::vector<Engine::Ref<CanvasHelper>>& CanvasHelper::Helpers() { return Watch().Helpers; }

// The first live helper answers, active or not, so the result depends on registration order when
// canvases differ in size.
Engine::Vector2 CanvasHelper::GetCanvasSize() {
    for (const auto& helper : Watch().Helpers)
        if (helper) return helper->Transform().Size();
    return GameController::TrulySizeScreen();
}

Engine::Vector2 CanvasHelper::GetSafeAreaSize() {
    for (const auto& helper : Watch().Helpers)
        if (helper && helper->SafeAreaTransform) return helper->SafeAreaTransform->Size();
    return GetCanvasSize();
}

// Inactive helpers are passed over, so when the watching canvas is switched off the next active
// one takes over. The stored screen values are shared, so the change of watcher loses nothing.
CanvasHelper* CanvasHelper::Watcher() {
    for (const auto& helper : Watch().Helpers)
        if (helper && helper->IsActiveAndEnabled()) return helper.Get();
    return nullptr;
}

void CanvasHelper::Awake() {
    ScreenWatch& watch = Watch();
    if (std::find(watch.Helpers.begin(), watch.Helpers.end(), this) == watch.Helpers.end()) watch.Helpers.push_back(this);
    _canvas = GetComponent<Engine::Canvas>();
    // Only the first helper records the starting values. If a later canvas overwrote them, a
    // change not yet handled by the watcher would go unnoticed.
    if (!watch.Initialized) {
        watch.LastOrientation = Screen().Orientation();
        watch.LastResolution = Screen().ScreenSize();
        watch.LastSafeArea = Screen().SafeArea();
        watch.Initialized = true;
    }
    if (_canvas) {
        // The scene's weight has to be read before the next line can replace it with 1, because
        // RefitAll puts it back when the screen is no longer a wide phone.
        _sceneMatch = _canvas->MatchWidthOrHeight;
        if (GameController::WidePhone()) _canvas->MatchWidthOrHeight = 1;
    }
}

void CanvasHelper::OnDestroy() {
    // Empty references go along with this helper.
    std::erase_if(Watch().Helpers, [this](const Engine::Ref<CanvasHelper>& helper) { return !helper || helper == this; });
}

void CanvasHelper::ApplySafeArea() {
    if (!SafeAreaTransform) return;
    Engine::Rect safe = Screen().SafeArea();
    Engine::Vector2 canvasPixels = Screen().ScreenSize();   // every canvas covers the whole screen
    if (canvasPixels.x <= 0 || canvasPixels.y <= 0) return; // a minimised window: keep the last fit
    Engine::RectTransform& rect = *SafeAreaTransform;
    // Anchors are fractions of the parent. On a 1000 by 2000 screen with a safe area starting at y
    // 100 and 1800 high, the vertical anchors become 0.05 and 0.95.
    rect.AnchorMin = {Engine::Mathf::Clamp01(safe.x / canvasPixels.x), Engine::Mathf::Clamp01(safe.y / canvasPixels.y)};
    rect.AnchorMax = {Engine::Mathf::Clamp01((safe.x + safe.width) / canvasPixels.x),
                      Engine::Mathf::Clamp01((safe.y + safe.height) / canvasPixels.y)};
}

void CanvasHelper::Update() {
    if (Watcher() != this) return;
    ScreenWatch& watch = Watch();
    if (Screen().IsMobile()) {
        // A turn also stores the new resolution, so the size check below does not refit again for
        // it.
        if (Screen().Orientation() != watch.LastOrientation) OrientationChanged();
        if (!SameRect(Screen().SafeArea(), watch.LastSafeArea)) SafeAreaChanged();
        // A size change without a turn (a split screen): refit, with no event.
        if (Screen().ScreenSize() != watch.LastResolution) {
            watch.LastResolution = Screen().ScreenSize();
            RefitAll();
        }
    } else if (Screen().ScreenSize() != watch.LastResolution) {
        ResolutionChanged();
    }
}

void CanvasHelper::OrientationChanged() {
    ScreenWatch& watch = Watch();
    watch.LastOrientation = Screen().Orientation();
    watch.LastResolution = Screen().ScreenSize();
    watch.IsLandscape = Landscape(watch.LastOrientation);
    RefitAll(); // a turn changes the screen's shape, so the scaling may change with it
    watch.OrientationChange.Raise();
}

void CanvasHelper::SafeAreaChanged() {
    ScreenWatch& watch = Watch();
    if (SameRect(Screen().SafeArea(), watch.LastSafeArea)) return;
    watch.LastSafeArea = Screen().SafeArea();
    RefitAll();
}

void CanvasHelper::ResolutionChanged() {
    ScreenWatch& watch = Watch();
    Engine::Vector2 size = Screen().ScreenSize();
    if (size == watch.LastResolution) return;
    watch.LastResolution = size;
    watch.LastSafeArea = Screen().SafeArea();
    // Off mobile the shape decides, not the reported orientation; a square window is not landscape
    // here.
    watch.IsLandscape = size.x > size.y;
    RefitAll();
    watch.ResolutionChange.Raise();
}

// The scaling follows the screen's shape, and every safe-area child is fitted again, in order.
void CanvasHelper::RefitAll() {
    // The loop runs over a copy, so it stays valid if a refit adds or removes a helper.
    std::vector<Engine::Ref<CanvasHelper>> helpers = Watch().Helpers;
    for (const auto& helper : helpers) {
        if (!helper) continue;
        if (helper->_canvas) {
            helper->_canvas->MatchWidthOrHeight = GameController::WidePhone() ? 1 : helper->_sceneMatch;
            helper->_canvas->Refresh();
        }
        helper->ApplySafeArea();
    }
}
