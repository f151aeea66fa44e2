#pragma once
#include <string>

namespace Engine {

// ALSA writes its own lines to standard error while SDL probes for a sound device (about ten on
// a machine without one), ahead of the game's one-line notice. Once installed, ALSA's messages are
// held back instead; the last one is kept for the notice. Does nothing where ALSA is absent.
void HoldBackAlsaMessages();
std::string LastAlsaMessage();

} // namespace Engine
