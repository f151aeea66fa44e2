// The remote-configuration client over a run of server answers and game steps, one a line:
//   200 ETAG BODY | 304 | 429 RETRY-AFTER | STATUS | lost | large   (each answers one fetch)
//   activate | confirm | restart | wait SECONDS | store NAME TEXT
// ("-" is no ETag; store writes TEXT under one of the client's own keys, as a damaged store
// would), with the game's own checks for "Ads", "push_day" and "Balance". A model of what the values must
// be is kept beside the client until the input writes into the store. Properties: a fetch reaches
// the source only when it is not throttled, never sooner than the minimum interval after the
// last, and names the ETag of the values held; a fetch is refused only when it is throttled; a 429
// throttles for its Retry-After (whole seconds as given, anything else from 1 s to the maximum);
// every value in use of a checked key, whatever the store held, passes its check and its owner's
// reader takes it; and after every step each key reads as the model says: a fetched value that
// passes its key's check is activated, one that fails keeps the value in use, and each refused
// value is named in one line a run; a restart starts from the stored values, and the third start
// after an activation that was never confirmed goes back to the values before it, which the same
// document cannot then replace.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsConfigData.h"
#include "engine/core/Log.h"
#include "engine/loop/Runtime.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sdk/firebase/RemoteConfig.h"
#include "sdk/net/Get.h"
#include "services/FireBaseEntity.h"
#include "services/GameBalance.h"
#include "services/json/FileUtils.h"

namespace {
using Firebase::RemoteConfig;
using Clock = Engine::WallClock;
using Values = std::map<std::string, std::string>;
using namespace std::chrono_literals;

constexpr size_t MAX_STEPS = 48;
constexpr auto MIN_INTERVAL = 10s;
const std::string DEFAULT_ADS = "packaged";
// Each with its owner's check, as the game gives them.
const std::string CHECKED_KEYS[] = {"Ads", "push_day", Sloshkit::GameBalance::REMOTE_KEY};

void Require(bool holds) {
    if (!holds) std::abort();
}

// What the stand-in source answers next, and the requests that reached it.
struct Source {
    Net::GetResult Next;
    std::vector<Clock::TimePoint> Requests;
    std::vector<std::string> IfNoneMatch;
};
Source source;
std::vector<std::string> lines; // every diagnostics line of the current run

std::optional<std::string> Check(const std::string& key, const std::string& value) {
    if (key == "Ads") return Sloshkit::AdsConfigData::CheckDocument(value);
    if (key == "push_day") return Sloshkit::FireBaseEntity::PushFirebaseData::CheckDocument(value);
    if (key == Sloshkit::GameBalance::REMOTE_KEY) return Sloshkit::GameBalance::CheckDocument(value);
    return std::nullopt;
}

// The owners' readers take every value their checks let through.
void RequireReadable(const std::string& key, const std::string& value) {
    if (key == "Ads") Require(Sloshkit::FileUtils::LoadZipJsonData<Sloshkit::AdsConfigData>(value) != nullptr);
    if (key == "push_day") Require(Sloshkit::FireBaseEntity::PushFirebaseData::ParseData(value) != nullptr);
    if (key == Sloshkit::GameBalance::REMOTE_KEY) Require(Sloshkit::JsonMapper().Map<Sloshkit::GameBalance>(value) != nullptr);
}

// What the values must be. The first part is what the store keeps; the rest lasts a run.
struct Model {
    Values Active;
    std::string ActiveETag;
    bool Stored = false;
    bool OnTrial = false;
    Values Previous; // the values before the activation on trial
    int Starts = 0;  // since that activation
    std::optional<Values> RolledBackFrom;

    bool Known = true; // false once the input wrote into the store: from then on the properties without the model

    std::optional<Values> Fetched;
    std::string FetchedETag;
    std::set<std::pair<std::string, std::string>> Refused;
    std::optional<Clock::TimePoint> LastRequest, ThrottledUntil;

    // A new run on the store; true when it goes back to the values before an activation.
    bool Start() {
        Fetched = Stored ? std::optional(Active) : std::nullopt;
        FetchedETag = Stored ? ActiveETag : "";
        Refused.clear();
        LastRequest.reset();
        ThrottledUntil.reset();
        if (!OnTrial) return false;
        if (Starts < 2) {
            ++Starts;
            return false;
        }
        RolledBackFrom = std::exchange(Active, Previous);
        Fetched = Active;
        Stored = true;
        OnTrial = false;
        return true;
    }

    bool Activate() {
        if (!Fetched) return false;
        Values result;
        for (const auto& [key, value] : *Fetched) {
            if (!Check(key, value)) {
                result[key] = value;
                continue;
            }
            Refused.emplace(key, value);
            if (auto kept = Active.find(key); kept != Active.end()) result[key] = kept->second;
        }
        const bool change = result != Active;
        if (!change && FetchedETag == ActiveETag) return false;
        if (change && RolledBackFrom == result) return false;
        if (change) {
            if (!OnTrial) Previous = Active;
            OnTrial = true;
            Starts = 0;
            RolledBackFrom.reset();
        }
        Active = std::move(result);
        ActiveETag = FetchedETag;
        Stored = true;
        return true;
    }

    std::optional<std::string> Get(const std::string& key) const {
        if (auto found = Active.find(key); found != Active.end()) return found->second;
        if (key == "Ads") return DEFAULT_ADS;
        return std::nullopt;
    }
};

bool IsWholeNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The lines that start with `start` and go on to hold `part`.
size_t LinesWith(const std::string& start, const std::string& part) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.rfind(start, 0) == 0 && line.find(part, start.size()) != std::string::npos; });
}

void SetUpClient() {
    Firebase::FetchLimits limits;
    limits.MinInterval = MIN_INTERVAL;
    RemoteConfig::SetLimits(limits); // the first use: the stored values are read here
    RemoteConfig::SetSource("https://config.example.com/tintrove.json");
    RemoteConfig::SetDefaults({{"Ads", DEFAULT_ADS}});
    for (const std::string& key : CHECKED_KEYS)
        RemoteConfig::SetCheck(key, [key](const std::string& value) { return Check(key, value); });
}

void StartRun(std::optional<Engine::World>& world) {
    world.reset();
    lines.clear();
    world.emplace();
    Engine::Platform::Install(std::make_unique<Engine::HeadlessPlatform>());
    SetUpClient();
}

// Every value in use of a checked key, whatever the store held, is one its check and its owner's
// reader take; the default is no value in use.
void RequireSafe() {
    for (const std::string& key : CHECKED_KEYS) {
        const auto value = RemoteConfig::GetString(key);
        if (!value || (key == "Ads" && *value == DEFAULT_ADS)) continue;
        Require(!Check(key, *value));
        RequireReadable(key, *value);
    }
}

// Every key the model knows reads as it says, and each refused value was named once.
void RequireAsModelled(const Model& model, const std::set<std::string>& keys) {
    for (const std::string& key : keys) Require(RemoteConfig::GetString(key) == model.Get(key));
    Require(LinesWith("error: remote config: the fetched \"", "\" is refused") == model.Refused.size());
}

std::optional<Values> Document(const std::string& body) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) return std::nullopt;
        values[key] = value.get<std::string>();
    }
    return values;
}

void Fetch(Model& model, const Net::GetResult& answer, std::optional<Values> document) {
    source.Next = answer;
    const size_t requests = source.Requests.size();
    const Clock::TimePoint before = Clock::Now();
    bool done = false;
    RemoteConfig::FetchAsync(0s, [&](Firebase::TaskStatus) { done = true; });
    for (int frame = 0; frame < 5 && !done; ++frame) Engine::Runtime::Frame(1.0f / 60);
    const Clock::TimePoint after = Clock::Now();
    Require(done);

    if (source.Requests.size() == requests) {
        const bool throttled = (model.ThrottledUntil && before < *model.ThrottledUntil) ||
                               (model.LastRequest && before - *model.LastRequest < MIN_INTERVAL);
        Require(throttled && RemoteConfig::Info().LastFetchFailureReason == Firebase::FetchFailureReason::Throttled);
        return;
    }
    const Clock::TimePoint asked = source.Requests.back();
    Require(!model.ThrottledUntil || asked >= *model.ThrottledUntil);
    Require(!model.LastRequest || asked - *model.LastRequest >= MIN_INTERVAL);
    Require(!model.Known || source.IfNoneMatch.back() == (model.Fetched ? model.FetchedETag : ""));
    model.LastRequest = asked;

    if (!answer.Answered) return;
    if (answer.Status == 429) {
        const Clock::TimePoint until = RemoteConfig::Info().ThrottledEndTime;
        const auto& text = answer.RetryAfter;
        const bool seconds = IsWholeNumber(text);
        const auto maximum = RemoteConfig::Limits().MaxRetryAfter;
        if (seconds) {
            const auto delay = text.size() > 9 ? maximum : std::clamp(std::chrono::seconds(std::stol(text)), std::chrono::seconds(1), maximum);
            Require(until >= before + delay && until <= after + delay);
        } else {
            Require(until >= before + 1s && until <= after + maximum);
        }
        model.ThrottledUntil = until;
        return;
    }
    if (answer.Status == 200 && document) {
        model.Fetched = std::move(document);
        model.FetchedETag = answer.ETag;
    }
}

Net::GetResult Answer(long status) {
    Net::GetResult answer;
    answer.Answered = true;
    answer.Status = status;
    return answer;
}
} // namespace

// The HTTP half of the fetch is this file's, in place of libcurl's: it answers each request at
// once, on the main thread, with the answer the input gave.
namespace Net {
void StartHttpGet(GetRequest request, GetFinish finish) {
    source.Requests.push_back(Clock::Now());
    source.IfNoneMatch.push_back(request.IfNoneMatch);
    Engine::MainThread::Post(finish(source.Next));
}
} // namespace Net

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Diagnostics::SetSink([](const std::string& line) { lines.push_back(line); }),
                               Engine::Debug::SetSink([](Engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    source = {};
    Engine::PlayerPrefs::OpenInMemory(); // the store outlives each run's world, as the file does
    std::optional<Engine::World> world;
    StartRun(world);
    Model model;
    std::set<std::string> keys(std::begin(CHECKED_KEYS), std::end(CHECKED_KEYS));

    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (size_t step = 0; step < MAX_STEPS && std::getline(input, line); ++step) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::string rest;
        std::getline(words >> std::ws, rest);
        if (command == "activate") {
            const bool activated = RemoteConfig::Activate();
            Require(!model.Known || activated == model.Activate());
        } else if (command == "confirm") {
            RemoteConfig::ConfirmActivation();
            model.OnTrial = false;
        } else if (command == "restart") {
            StartRun(world);
            const bool rolledBack = model.Start();
            Require(!model.Known || LinesWith("error: remote config: 2 starts since the last activation", "are used again") == (rolledBack ? 1u : 0u));
        } else if (command == "store") {
            // A damaged store: one of the client's own keys given any text (a number as a number).
            std::istringstream parts(rest);
            std::string name, text;
            parts >> name;
            std::getline(parts >> std::ws, text);
            const std::string key = "remote_config_" + name;
            if (IsWholeNumber(text) && text.size() < 10) Engine::PlayerPrefs::SetInt(key, std::stoi(text));
            else Engine::PlayerPrefs::SetString(key, text);
            model.Known = false;
        } else if (command == "wait") {
            const long seconds = std::strtol(rest.c_str(), nullptr, 10);
            Clock::Advance(std::chrono::seconds(std::clamp(seconds, 0L, 7L * 24 * 3600)));
        } else if (command == "lost" || command == "large") {
            Net::GetResult answer;
            answer.Problem = "no answer";
            answer.TooLarge = command == "large";
            Fetch(model, answer, std::nullopt);
        } else if (command == "200") {
            std::istringstream parts(rest);
            std::string etag, body;
            parts >> etag;
            std::getline(parts >> std::ws, body);
            Net::GetResult answer = Answer(200);
            answer.ETag = etag == "-" ? "" : etag;
            answer.Body = body;
            std::optional<Values> document = Document(body);
            if (document)
                for (const auto& entry : *document) keys.insert(entry.first);
            Fetch(model, answer, std::move(document));
        } else if (command == "429") {
            Net::GetResult answer = Answer(429);
            answer.RetryAfter = rest;
            Fetch(model, answer, std::nullopt);
        } else if (IsWholeNumber(command) && command.size() <= 3) {
            Fetch(model, Answer(std::stol(command)), std::nullopt);
        }
        RequireSafe();
        if (model.Known) RequireAsModelled(model, keys);
    }
    world.reset();
    Engine::PlayerPrefs::Close();
    return 0;
}
