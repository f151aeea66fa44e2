#include "platform/sdl/AlsaMessages.h"

namespace Engine {

// A browser has no ALSA and prints nothing of a sound library's own.
void HoldBackAlsaMessages() {}
std::string LastAlsaMessage() { return ""; }

} // namespace Engine
