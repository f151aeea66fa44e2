#pragma once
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

} // namespace Page
