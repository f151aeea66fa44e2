#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The Facebook SDK stand-in's Graph API: "/me" answers {"name", "id"} of the logged-in player
// after LATENCY_SECONDS (real time). Without an access token, without the network or before the
// SDK is initialised the answer carries an error instead. Recorded as kind "facebook-graph" (the
// query) and "facebook-graph-result" ("ok" or "error").
namespace Facebook {

enum class HttpMethod { GET,
                        POST,
                        DELETE };

struct GraphResult {
    std::optional<std::string> Error;
    nlohmann::json ResultDictionary; // null when there is an error
};

class Graph {
public:
    static constexpr double LATENCY_SECONDS = 0.3;
    static void API(const std::string& query, HttpMethod method, std::function<void(const GraphResult&)> callback,
                    const std::optional<std::map<std::string, std::string>>& formData = std::nullopt);
};

} // namespace Facebook
