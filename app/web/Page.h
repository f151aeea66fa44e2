#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"

// The page the game runs in, as the browser reports it.
namespace Page {

double PixelRatio();    // device pixels per CSS pixel
bool TouchScreen();     // the main pointer is a finger (coarse): a phone's or tablet's screen
bool WantsLessMotion(); // the system asks for less motion (prefers-reduced-motion: reduce)
Engine::Vector2 Size(); // CSS pixels
// The part of the screen that no notch, corner or bar covers, from env(safe-area-inset-*), in
// device pixels with the origin at the bottom left.
Engine::Rect SafeArea();
// The number of the build the page belongs to (larger for a newer build), 0 if it names none.
int64_t BuildNumber();
// Where the page has the game fetch its remote configuration from, if it names a place
// (window.tintroveRemoteConfig, set before the game starts): the page's --remote-config.
std::optional<std::string> RemoteConfigSource();
// Where the page has the game send its usage events (window.tintroveAnalyticsEndpoint, set before
// the game starts): the page's --analytics-endpoint.
std::optional<std::string> AnalyticsEndpoint();
// The game's first frame is on the canvas: the page's loading picture goes.
void FirstFrameDrawn();
// The game cannot run here: the page says so, with why, in place of the loading picture.
void CannotRun(const char* why);

} // namespace Page
