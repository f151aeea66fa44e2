/*
 * Calls a function and sends whatever it throws to Diagnostics::Error, with the text of a
 * std::exception or without one for other types.
 */
#include "engine/core/Guard.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

void Guard(const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Diagnostics::Error(std::string("exception in ") + what + ": " + error.what());
    } catch (...) {
        Diagnostics::Error(std::string("unknown exception in ") + what);
    }
}

} // namespace Engine
