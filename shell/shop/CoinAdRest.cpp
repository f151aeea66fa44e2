/*
 * Starts the pause after a rewarded coin ad and works out what remains of it after a restart. The
 * running game counts with its own timer, while the stored end is an absolute time, so time spent
 * with the game closed counts too.
 */
#include "shell/shop/CoinAdRest.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "services/GameBalance.h"
#include "shell/GameController.h"

using Engine::PlayerPrefs;

namespace {
long long NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Engine::WallClock::Now().time_since_epoch()).count();
}
} // namespace

void CoinAdRest::Start() {
    const Sloshkit::GameBalance balance = Sloshkit::GameBalance::Current();
    if (GameController* game = BaseController::GetGameController()) game->TimeRWAds = balance.coinAdRest;
    if (balance.coinAdRestKept) PlayerPrefs::SetString(KEY, std::to_string(NowSeconds() + static_cast<long long>(balance.coinAdRest)));
    else PlayerPrefs::DeleteKey(KEY);
}

float CoinAdRest::LeftAtStart() {
    if (!Sloshkit::GameBalance::Current().coinAdRestKept || !PlayerPrefs::HasKey(KEY)) return 0;
    const std::string stored = PlayerPrefs::GetString(KEY);
    char* end = nullptr;
    const long long until = std::strtoll(stored.c_str(), &end, 10);
    if (stored.empty() || *end != '\0') return 0; // not ours: no rest rather than a wrong one
    // A clock set back leaves at most one whole rest, never more.
    const long long left = std::clamp(until - NowSeconds(), 0LL, static_cast<long long>(Sloshkit::GameBalance::Current().coinAdRest));
    return static_cast<float>(left);
}
