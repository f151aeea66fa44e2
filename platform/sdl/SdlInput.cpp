/*
 * Sorts SDL events into pointer phases, scrolls, the back action and pausing. Mouse positions are
 * scaled from window to output size and finger positions from fractions of the output, then both
 * become world positions on their way into the EventSystem queue. Window and application events
 * only set flags, from which UpdatePause() works out whether the runtime should be paused.
 */
#include "platform/sdl/SdlInput.h"

#include "engine/input/EventSystem.h"
#include "engine/loop/Runtime.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {
// The mouse is pointer 0 and fingers start at 1, so the two never share an id: finger 3 becomes
// pointer 0 + 1 + 3 = 4.
constexpr int MOUSE_POINTER = 0;

void QueuePointer(EventSystem::Phase phase, Vector2 pixels, int pointerId) {
    EventSystem::Queue(phase, Canvas::ScreenToWorld(pixels), pointerId);
}

// On a high-DPI display the output has more pixels than the window has points: with a window 800
// wide and an output of 1600, x = 100 becomes 200. A zero window size leaves the coordinate
// unscaled.
Vector2 MouseToOutput(int x, int y, Vector2 windowSize, Vector2 outputSize) {
    float scaleX = windowSize.x > 0 ? outputSize.x / windowSize.x : 1;
    float scaleY = windowSize.y > 0 ? outputSize.y / windowSize.y : 1;
    return {float(x) * scaleX, float(y) * scaleY};
}

// Fingers get pointer ids after the mouse's, stable for as long as SDL keeps the finger id.
int FingerPointer(SDL_FingerID finger) { return MOUSE_POINTER + 1 + int(finger & 0xffff); }
} // namespace

bool SdlInput::Handle(const SDL_Event& event, Vector2 windowSize, Vector2 outputSize) {
    switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            QueuePointer(event.type == SDL_MOUSEBUTTONDOWN ? EventSystem::Phase::Down : EventSystem::Phase::Up,
                         MouseToOutput(event.button.x, event.button.y, windowSize, outputSize), MOUSE_POINTER);
        break;
    case SDL_MOUSEMOTION:
        // Moves count only while the left button is held, so plain hovering queues nothing.
        if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
            QueuePointer(EventSystem::Phase::Move, MouseToOutput(event.motion.x, event.motion.y, windowSize, outputSize),
                         MOUSE_POINTER);
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        // A flipped wheel reports its amounts with the opposite sign; this turns them back.
        float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        int x = 0, y = 0;
        // The scroll is placed where the mouse is now, in window coordinates like the other mouse
        // events.
        SDL_GetMouseState(&x, &y);
        EventSystem::QueueScroll(Canvas::ScreenToWorld(MouseToOutput(x, y, windowSize, outputSize)),
                                 {float(event.wheel.x) * flip, float(event.wheel.y) * flip});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        EventSystem::Phase phase = event.type == SDL_FINGERDOWN ? EventSystem::Phase::Down
                                   : event.type == SDL_FINGERUP ? EventSystem::Phase::Up
                                                                : EventSystem::Phase::Move;
        // SDL gives finger positions as fractions of the window, so the output size alone scales
        // them: 0.25 of 1080 pixels is 270.
        QueuePointer(phase, {event.tfinger.x * outputSize.x, event.tfinger.y * outputSize.y},
                     FingerPointer(event.tfinger.fingerId));
        break;
    }
    case SDL_KEYDOWN:
        // A held key goes back once, as its repeats are dropped; without an OnBack handler the key
        // does nothing.
        if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && !event.key.repeat && OnBack)
            OnBack();
        break;
    case SDL_WINDOWEVENT: HandleWindow(event.window); break;
    case SDL_APP_WILLENTERBACKGROUND:
        _inBackground = true;
        UpdatePause();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        _inBackground = false;
        UpdatePause();
        break;
    default: break;
    }
    return true;
}

void SdlInput::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: _minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: _minimised = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: _unfocused = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: _unfocused = false; break;
    // Other window events change none of the flags, so the pause state need not be worked out
    // again.
    default: return;
    }
    UpdatePause();
}

void SdlInput::UpdatePause() {
    // Each reason has its own flag, and the pause ends only when all three are clear. A window
    // that is minimised and also loses focus pauses the runtime once, and regaining focus alone
    // does not resume it.
    bool paused = _minimised || _unfocused || _inBackground;
    if (paused == _paused) return;
    _paused = paused;
    Runtime::Pause(paused);
}

} // namespace Engine
