/*
 * Answers Graph queries locally with the demo player's name and id. Graph::API records the query,
 * takes the current login token and starts a real-time timer; when it fires, Answer builds the
 * result, which is recorded and passed to the callback. The HTTP method and form data have no
 * effect.
 */
#include "sdk/facebook/Graph.h"

#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Recorder.h"
#include "engine/core/Guard.h"
#include "engine/time/Timers.h"
#include "sdk/facebook/Login.h"
#include "sdk/facebook/Sdk.h"

namespace Facebook {
namespace {
GraphResult Failure(std::string error) { return {std::move(error), nullptr}; }

GraphResult Answer(const std::string& query, const std::optional<AccessToken>& token) {
    if (!Sdk::IsInitialized()) return Failure("the SDK is not initialised");
    if (!token) return Failure("no access token: the player is not logged in");
    if (Engine::Platform::Current().Reachability() == Engine::NetworkReachability::NotReachable)
        return Failure("the network is not reachable");
    // Only the start of the path is compared, so "/me?fields=name" passes too and still gets both
    // name and id.
    if (query.rfind("/me", 0) != 0) return Failure("unsupported path " + query);
    // nlohmann::json turns a list of pairs that each begin with a string into an object, not an
    // array.
    return {std::nullopt, {{"name", Login::DEMO_NAME}, {"id", token->UserId}}};
}
} // namespace

void Graph::API(const std::string& query, HttpMethod, std::function<void(const GraphResult&)> callback,
                const std::optional<std::map<std::string, std::string>>&) {
    Engine::Recorder::Add("facebook-graph", query);
    // The token goes with the request; the network is what it meets on the way.
    Engine::Timers::After(
        LATENCY_SECONDS, Engine::Ref<Engine::Object>(), [query, token = Login::CurrentAccessToken(), callback] {
            GraphResult result = Answer(query, token);
            Engine::Recorder::Add("facebook-graph-result", result.Error ? "error" : "ok");
            if (callback) Engine::Guard("a Facebook Graph callback", [&] { callback(result); });
        },
        Engine::TimerClock::Real);
}

} // namespace Facebook
