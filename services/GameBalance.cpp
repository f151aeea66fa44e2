/*
 * Turns the remote balance text into a set of economy values. The same check serves twice: the
 * remote plane gets it through InstallCheck, and Current runs it again on whatever text is active.
 * Text that fails there yields the defaults as a whole, never a mix of good and bad fields.
 */
#include "services/GameBalance.h"

#include <cstdio>
#include <functional>

#include "engine/core/Log.h"
#include "sdk/firebase/RemoteConfig.h"

namespace Sloshkit {
namespace {
constexpr int MAX_DEPTH = 4;

// One numeric field's limits, both ends included. Value widens the int32 or float field to double,
// which holds either exactly, so one comparison serves all the rows.
struct Bound {
    const char* Key;
    std::function<double(const GameBalance&)> Value;
    double Min;
    double Max;
};

// A day of rest at most, and prices and rewards a 32-bit balance holds many times over.
const Bound BOUNDS[] = {
    {"coinReward", [](const GameBalance& b) { return b.coinReward; }, 1, 100000},
    {"coinAdRest", [](const GameBalance& b) { return b.coinAdRest; }, 0, 86400},
    {"tubePrice", [](const GameBalance& b) { return b.tubePrice; }, 1, 1000000},
    {"themePrice", [](const GameBalance& b) { return b.themePrice; }, 1, 1000000},
    {"undoRefill", [](const GameBalance& b) { return b.undoRefill; }, 1, 99},
    {"coinsPerWin", [](const GameBalance& b) { return b.coinsPerWin; }, 0, 10000},
};

std::string Number(double value) {
    char text[32];
    // Ten significant digits print any int32 in full: 1000000 stays "1000000", where plain %g
    // would give "1e+06".
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::optional<std::string> OutOfBound(const GameBalance& balance) {
    for (const Bound& bound : BOUNDS) {
        const double value = bound.Value(balance);
        // Written as a negated "inside" test so that NaN, which fails every comparison, counts as
        // out of bound. The first offending row ends the search, so one problem is reported at a
        // time.
        if (!(value >= bound.Min && value <= bound.Max))
            return std::string("\"") + bound.Key + "\" is " + Number(value) + ", outside " + Number(bound.Min) + " to " + Number(bound.Max);
    }
    return std::nullopt;
}
} // namespace

const JsonFields<GameBalance>& GameBalance::JsonMapping() {
    static const JsonFields<GameBalance> table{
        {"coinReward", &GameBalance::coinReward},
        {"coinAdRest", &GameBalance::coinAdRest},
        {"tubePrice", &GameBalance::tubePrice},
        {"themePrice", &GameBalance::themePrice},
        {"undoRefill", &GameBalance::undoRefill},
        {"coinsPerWin", &GameBalance::coinsPerWin},
        {"coinAdRestKept", &GameBalance::coinAdRestKept},
    };
    return table;
}

std::optional<std::string> GameBalance::CheckDocument(const std::string& text) {
    try {
        const JsonMapper mapper(MAX_DEPTH);
        std::shared_ptr<GameBalance> balance = text.empty() ? nullptr : mapper.Map<GameBalance>(text);
        // Null here stands for empty text, which is never given to the mapper, or for the JSON
        // null.
        if (!balance) return "it is empty or null, which is no document";
        return OutOfBound(*balance);
    } catch (const JsonMappingError& error) {
        return error.what();
    }
}

void GameBalance::InstallCheck() { Firebase::RemoteConfig::SetCheck(REMOTE_KEY, CheckDocument); }

GameBalance GameBalance::Current() {
    const std::optional<std::string> text = Firebase::RemoteConfig::GetString(REMOTE_KEY);
    if (!text) return {};
    // The check keeps a bad value from being activated; one that is here all the same is not used.
    if (std::optional<std::string> problem = CheckDocument(*text)) {
        // Remembers the last refused text, so repeated calls with the same bad document log one
        // error, while a different bad one is logged again.
        static std::string said;
        if (said != *text) Engine::Diagnostics::Error("remote config: \"Balance\" not used, the defaults are: " + *problem);
        said = *text;
        return {};
    }
    // CheckDocument has already refused empty and null text, so there is an object to dereference.
    // The text is mapped afresh on each call.
    return *JsonMapper(MAX_DEPTH).Map<GameBalance>(*text);
}

} // namespace Sloshkit
