#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Stand-in for the Facebook SDK: initialisation and app events. Initialisation completes on a
// later frame, like the real one, so callers exercise their not-yet-initialised paths. What it
// receives is kept in order and appended to the shared event log and the recorder (kind
// "facebook", the event's name). Its state belongs to the engine world.
namespace Facebook {

using ParamValue = std::variant<float, std::string>;
using EventParameters = std::map<std::string, ParamValue>;

struct AppEvent {
    std::string Name;
    std::optional<float> ValueToSum;
    std::optional<EventParameters> Parameters;
    bool operator==(const AppEvent&) const = default;
};

// How the next initialisations end: as they should, with the SDK still not initialised (the
// completion callbacks run and find IsInitialized false), or never.
enum class InitOutcome { Completes,
                         Fails,
                         NeverCompletes };

class Sdk {
public:
    // The name under which an app activation is recorded.
    static inline const std::string ACTIVATE_APP = "activate_app";

    static bool IsInitialized();
    // Completes on the first frame after this call; then `onInitComplete` (if set) runs, once.
    // Every request gets its own callback, also those made while another is under way.
    // `onHideGame`, when set, is told whenever the SDK's own screens cover the game (false) and
    // leave it (true); the latest one given is kept.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame = nullptr);
    // Tells the kept hide-game callback, recorded as "facebook-hide-game" "shown"/"hidden".
    static void GameShown(bool shown);
    static void ActivateApp();
    static void LogAppEvent(std::string name, std::optional<float> valueToSum,
                            std::optional<EventParameters> parameters);

    // Activations and app events since the last clear, oldest first.
    static const std::vector<AppEvent>& Events();
    static void ClearEvents();
    // The next Init, ActivateApp or LogAppEvent throws std::runtime_error(message) and does nothing.
    static void FailNextCall(std::string message);
    static void SetInitOutcome(InitOutcome outcome);
    // Not initialised, requests under way forgotten, no events, no failure pending: for a test's
    // table of cases (every new world starts so).
    static void Reset();
};

} // namespace Facebook
