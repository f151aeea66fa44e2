/*
 * Asks the page for screen, preference and configuration values, turns them into the game's types,
 * and passes two signals back. Each query reads the page anew and nothing is cached, so a resize
 * or a changed preference is seen only by asking again.
 */
#include "app/web/Page.h"

#include <emscripten.h>

#include <cstdlib>

namespace {
// clang-format off
EM_JS(double, DevicePixelRatio, (), { return window.devicePixelRatio || 1; });
EM_JS(double, InnerWidth, (), { return window.innerWidth; });
EM_JS(double, InnerHeight, (), { return window.innerHeight; });
EM_JS(int, CoarsePointer, (), {
    return (window.matchMedia && window.matchMedia("(pointer: coarse)").matches) ? 1 : 0;
});
EM_JS(int, PrefersReducedMotion, (), {
    return (window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches) ? 1 : 0;
});
// The page's probe element has the insets as its padding: top, right, bottom, left.
EM_JS(void, SafeInsets, (float* insets), {
    const style = getComputedStyle(document.getElementById("safe-area-probe"));
    ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"].forEach((side, i) => {
        HEAPF32[(insets >> 2) + i] = parseFloat(style[side]) || 0;
    });
});
// A missing or non-numeric build gives NaN, which the || turns into 0.
EM_JS(double, PageBuildNumber, (), { return Number(Module.tintroveBuild) || 0; });
// The text is a heap copy that the caller must free; 0 stands for a missing or non-string value.
EM_JS(char*, PageString, (const char* name), {
    const value = window[UTF8ToString(name)];
    return typeof value === "string" ? stringToNewUTF8(value) : 0;
});
EM_JS(void, PageFirstFrame, (), { if (Module.tintroveFirstFrame) Module.tintroveFirstFrame(); });
// Uses the hook Emscripten calls on an abort, so the page handles both through one path.
EM_JS(void, PageCannotRun, (const char* why), { if (Module.onAbort) Module.onAbort(UTF8ToString(why)); });
// clang-format on

// The page's window.<name> if it is a string.
std::optional<std::string> StringOfPage(const char* name) {
    char* value = PageString(name);
    if (!value) return std::nullopt;
    std::string text = value;
    std::free(value);
    return text;
}
} // namespace

namespace Page {

double PixelRatio() { return DevicePixelRatio(); }

bool TouchScreen() { return CoarsePointer() != 0; }

bool WantsLessMotion() { return PrefersReducedMotion() != 0; }

Engine::Vector2 Size() { return {float(InnerWidth()), float(InnerHeight())}; }

Engine::Rect SafeArea() {
    const float ratio = float(PixelRatio());
    const Engine::Vector2 size = Size();
    float insets[4] = {};
    SafeInsets(insets);
    // Insets and size are in CSS pixels, hence the ratio. At ratio 3, a 390 by 844 page with
    // insets of 47 at the top and 34 at the bottom gives {0, 102, 1170, 2289}: y is the bottom
    // inset, and the height is 2532 - 141 - 102.
    const float top = insets[0] * ratio, right = insets[1] * ratio, bottom = insets[2] * ratio, left = insets[3] * ratio;
    return {left, bottom, size.x * ratio - left - right, size.y * ratio - top - bottom};
}

int64_t BuildNumber() { return int64_t(PageBuildNumber()); }

std::optional<std::string> RemoteConfigSource() { return StringOfPage("tintroveRemoteConfig"); }

std::optional<std::string> AnalyticsEndpoint() { return StringOfPage("tintroveAnalyticsEndpoint"); }

void FirstFrameDrawn() { PageFirstFrame(); }

void CannotRun(const char* why) { PageCannotRun(why); }

} // namespace Page
