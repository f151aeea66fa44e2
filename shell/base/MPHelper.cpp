/*
 * Logs only while GameConfig::IsDebug is set and asks the platform about the network; the template
 * overloads build their text before that test, even when nothing is logged.
 */
#include "shell/base/MPHelper.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "puzzle/progress/GameConfig.h"

namespace Sloshkit {

void MPHelper::DebugLog(const std::string& text) {
    if (GameConfig::IsDebug) Engine::Debug::Log(text);
}

void MPHelper::WriteError(const std::string& text) {
    if (GameConfig::IsDebug) Engine::Debug::LogError(text);
}

bool MPHelper::checkInternetAvail() {
    return Engine::Platform::Current().Reachability() != Engine::NetworkReachability::NotReachable;
}

} // namespace Sloshkit
