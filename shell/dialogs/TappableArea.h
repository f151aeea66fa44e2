#pragma once
#include <optional>

#include "shell/base/FileExchange.h"

namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine

// The part of `object` the player sees and can tap, on the screen: its rectangle clipped to
// `view` (the scrolling list that masks it). Nullopt when it is inactive, none of it shows, or the
// hit test at that part's centre finds something else there (a dialog or an ad over it).
std::optional<FileExchange::ScreenRect> TappableArea(const Engine::GameObject& object, const Engine::RectTransform& view);
