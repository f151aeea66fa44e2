#pragma once

namespace Engine {

// True when some network interface other than loopback is up and has an address.
bool HasLocalNetwork();

} // namespace Engine
