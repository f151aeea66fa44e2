#pragma once
#include <functional>

namespace Engine {

// Runs `call`; an exception is logged as one error line naming `what`, and the frame goes on.
void Guard(const char* what, const std::function<void()>& call);

} // namespace Engine
