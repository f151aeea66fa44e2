#pragma once
#include <cstddef>
#include <string>

// The player's progress as one small JSON document, to move it to another device: the saved
// record (which holds sound and vibration) and the player's own switches (colour symbols, the two
// consent answers, notifications). Remote values and the notification list stay behind.
namespace ProgressDocument {
inline constexpr const char* FORMAT = "tintrove-progress";
inline constexpr int VERSION = 1;
// A document is a few kilobytes; a file far larger is not one, and is not read.
inline constexpr std::size_t MAX_BYTES = 1 << 20;

// The live record (loaded from the store when none is) and the switches the store holds.
std::string Export();
// Applies all of `text` to the store, or nothing: false with `why` naming the first fault.
bool Import(const std::string& text, std::string& why);
} // namespace ProgressDocument
