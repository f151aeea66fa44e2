/*
 * Runs imitation ads from request to release without reaching an ad network. An Ad goes from New
 * to Loading, then a real-time timer settles it as Loaded or Failed by the network state, the fill
 * rules and a seeded random draw; Show then hands it to the Overlay to be drawn. Handlers are
 * called through Ad::Deliver, either directly or through a queue that worker threads empty.
 * Settings, random source, counts and the list of banners on screen sit in one State per engine
 * world, which Service configures and reads.
 */
#include "sdk/ads/DemoAdService.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/MainThread.h"
#include "engine/platform/Recorder.h"
#include "engine/runtime/Workers.h"
#include "engine/runtime/World.h"
#include "engine/core/Guard.h"
#include "engine/time/Timers.h"
#include "sdk/ads/DemoAdOverlay.h"

namespace DemoAds {
namespace {

// Events handed to worker threads, delivered one at a time in the order they were sent, so a
// reward never overtakes the show it belongs to, nor a close the reward.
struct Outbox {
    // Guards Events, and since a worker keeps it while it runs an event, two queued events never
    // overlap.
    std::mutex Lock;
    std::deque<std::function<void()>> Events;
};

struct State {
    // Shared so that a worker task still holds a valid queue if the world, and this State with it,
    // goes first.
    std::shared_ptr<Outbox> Mail = std::make_shared<Outbox>();
    Settings Current;
    std::mt19937_64 Random{1};
    std::map<std::string, int> Initializations;
    std::map<std::string, std::string> AppIds;
    // These pointers own nothing: SetBannerUp(false) or the destructor has to take an ad out
    // before it is gone.
    std::vector<const Ad*> BannersUp; // in the order they went up
    int LiveAds = 0;
};
State& state() { return Engine::World::Current().Get<State>(); }

} // namespace

const char* FormatName(Format format) {
    switch (format) {
    case Format::Banner: return "banner";
    case Format::Interstitial: return "interstitial";
    case Format::Rewarded: return "rewarded";
    }
    return "?";
}

void Record(const std::string& what, const Ad& ad) {
    Engine::Recorder::Add("ad-" + what, FormatName(ad.Kind()));
    if (what == "show") Engine::Recorder::Add("ad-show-by", ad.Network() + ":" + FormatName(ad.Kind()));
}

namespace {

// The most specific rule wins: unit, then label, then network, then "*", then DefaultFill. With
// {"google": 0, "*": 1}, a google ad whose unit and label have no rule gets 0, and another
// network's gets 1.
double FillOf(const Ad& ad) {
    const Settings& settings = state().Current;
    for (const std::string* key : {&ad.Unit(), &ad.Label(), &ad.Network()})
        if (auto found = settings.Fill.find(*key); found != settings.Fill.end()) return found->second;
    if (auto found = settings.Fill.find("*"); found != settings.Fill.end()) return found->second;
    return settings.DefaultFill;
}

constexpr double MAX_SECONDS = 3600;

bool Online() { return Engine::Platform::Current().Reachability() != Engine::NetworkReachability::NotReachable; }

} // namespace

// The whole text has to be a number: "0.5" uses all 3 characters and passes, "0.5x" uses 3 of 4
// and is refused. Text that makes std::stod throw ends in nullopt too.
std::optional<double> Settings::ParseFill(const std::string& text) {
    if (text == "always") return 1.0;
    if (text == "never") return 0.0;
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        if (used == text.size() && value >= 0 && value <= 1) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Fills a local Settings, so a bad value gives nullopt and a message, never a half-read result. A
// wrong type that makes nlohmann throw ends the same way.
std::optional<Settings> Settings::FromJson(const std::string& text, std::string& error) {
    Settings settings;
    try {
        auto json = nlohmann::json::parse(text);
        if (!json.is_object()) throw std::runtime_error("not a JSON object");
        // Bounded so the overlay's countdown stays a whole number of seconds an int can hold.
        auto seconds = [&](const char* key, double& into) {
            if (!json.contains(key)) return;
            const double value = json[key].is_number() ? json[key].get<double>() : -1;
            if (!(value >= 0 && value <= MAX_SECONDS))
                throw std::runtime_error(std::string(key) + " takes seconds from 0 to " + std::to_string(int(MAX_SECONDS)));
            into = value;
        };
        seconds("loadSeconds", settings.LoadSeconds);
        seconds("closeButtonSeconds", settings.CloseButtonSeconds);
        seconds("rewardSeconds", settings.RewardSeconds);
        // The optional is filled only when the key is present, because an empty one means the
        // reward is told when the countdown ends; a given 0 still counts as set.
        if (json.contains("rewardAfterCloseSeconds")) seconds("rewardAfterCloseSeconds", settings.RewardAfterCloseSeconds.emplace());
        if (json.contains("workerThreadEvents")) settings.WorkerThreadEvents = json.at("workerThreadEvents").get<bool>();
        if (json.contains("seed")) {
            // A float or negative seed would be converted out of range; only whole numbers are seeds.
            if (!json["seed"].is_number_unsigned()) throw std::runtime_error("seed takes a whole number from 0 up");
            settings.Seed = json["seed"].get<unsigned long long>();
        }
        if (json.contains("fill")) {
            // A rule names what it fills: a bare rule would apply to a unit named "".
            if (!json["fill"].is_object()) throw std::runtime_error("fill takes an object of \"UNIT\": always, never or a probability");
            for (auto& [unit, rule] : json.at("fill").items()) {
                if (unit.empty()) throw std::runtime_error("fill names no unit: \"\" is not a unit, placement or network (\"*\" is every unit)");
                // A number goes through text so that ParseFill checks both forms: 0.25 becomes
                // "0.250000". std::to_string keeps six decimals, so finer digits are rounded away.
                std::optional<double> fill = rule.is_string()   ? ParseFill(rule.get<std::string>())
                                             : rule.is_number() ? ParseFill(std::to_string(rule.get<double>()))
                                                                : std::nullopt;
                if (!fill) throw std::runtime_error("fill of \"" + unit + "\" takes always, never or a probability from 0 to 1");
                settings.Fill[unit] = *fill;
            }
        }
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
    return settings;
}

// Replaces all settings, including rules added by SetFill, and restarts the random sequence, so
// the same seed, rules and order of loads give the same fills.
void Service::Configure(Settings settings) {
    state().Current = std::move(settings);
    state().Random.seed(state().Current.Seed);
}

Settings& Service::Current() { return state().Current; }

void Service::SetFill(const std::string& unitLabelOrNetwork, double probability) { state().Current.Fill[unitLabelOrNetwork] = probability; }

void Service::Initialize(const std::string& network, const std::string& appId) {
    ++state().Initializations[network];
    state().AppIds[network] = appId;
    Engine::Recorder::Add("ad-init", network);
}

int Service::Initializations(const std::string& network) {
    auto found = state().Initializations.find(network);
    return found == state().Initializations.end() ? 0 : found->second;
}

AdPtr Service::Create(const std::string& network, const std::string& unit, const std::string& label, Format format, Events events) {
    return std::make_shared<Ad>(network, unit, label, format, std::move(events));
}

bool Service::CloseShown() { return Overlay::Get().End(Ending::Closed); }
bool Service::SkipShown() { return Overlay::Get().End(Ending::Skipped); }
bool Service::CompleteShown() { return Overlay::Get().End(Ending::Completed); }
bool Service::FullScreenShown() { return Overlay::Get().FullScreenShown(); }
bool Service::BannerShown() { return Overlay::Get().BannerShown(); }
float Service::BannerTop() { return Overlay::Get().BannerTop(); }
std::string Service::AppId(const std::string& network) {
    auto found = state().AppIds.find(network);
    return found == state().AppIds.end() ? "" : found->second;
}

std::vector<std::string> Service::BannersUp() {
    std::vector<std::string> networks;
    for (const Ad* ad : state().BannersUp) networks.push_back(ad->Network());
    return networks;
}

int Service::LiveAds() { return state().LiveAds; }

Ad::Ad(std::string network, std::string unit, std::string label, Format format, Events events)
    : _network(std::move(network)), _unit(std::move(unit)), _label(std::move(label)), _format(format), _events(std::move(events)) {
    ++state().LiveAds;
}

Ad::~Ad() {
    // An ad can outlive the engine world, and state() needs a current one.
    if (!Engine::World::Exists()) return;
    if (_state != State::Released) --state().LiveAds;
    std::erase(state().BannersUp, this);
}

// Asking for the present state does nothing, so showing a banner twice leaves one record and one
// entry. A second banner of the same network is listed but is no overlap.
void Ad::SetBannerUp(bool up) {
    std::vector<const Ad*>& banners = state().BannersUp;
    const bool wasUp = std::find(banners.begin(), banners.end(), this) != banners.end();
    if (up == wasUp) return;
    Engine::Recorder::Add("ad-banner", _network + (up ? ":up" : ":down"));
    if (!up) {
        std::erase(banners, this);
        return;
    }
    for (const Ad* other : banners)
        if (other->Network() != _network) Engine::Recorder::Add("ad-banner-overlap", other->Network() + "+" + _network);
    banners.push_back(this);
}

// Without worker threads the handler runs before this returns and may call back into the ad, which
// is why Load and Show set _state before they send the matching event.
void Ad::Deliver(std::function<void(const Events&)> event) {
    if (_state == State::Released) return;
    if (!state().Current.WorkerThreadEvents) {
        Engine::Guard("a demo ad event", [&] { event(_events); });
        return;
    }
    // The events are copied: the worker never reads this object.
    std::shared_ptr<Outbox> mail = state().Mail;
    {
        std::lock_guard<std::mutex> guard(mail->Lock);
        mail->Events.push_back([events = _events, event = std::move(event)] { event(events); });
    }
    // One task is started per event, but it takes the front of the queue, not necessarily the
    // event it was started for. If A and B are queued and B's task runs first, it delivers A, so
    // the order holds.
    Engine::Workers::Run([mail]() -> Engine::WorkRunner::Completion {
        std::lock_guard<std::mutex> guard(mail->Lock);
        if (!mail->Events.empty()) {
            std::function<void()> next = std::move(mail->Events.front());
            mail->Events.pop_front();
            next();
        }
        return nullptr;
    });
}

void Ad::Load(bool personalised) {
    if (_state != State::New) {
        Engine::Diagnostics::Error("demo ads: an ad object loads once; make a new one");
        return;
    }
    _state = State::Loading;
    Record("request", *this);
    Engine::Recorder::Add("ad-request-consent", personalised ? "personalised" : "limited");
    // The timer must not keep an abandoned ad alive: once its owners drop it, lock() gives null
    // and no answer is sent. After Release the state check stops it instead.
    std::weak_ptr<Ad> weak = weak_from_this();
    Engine::Timers::After(
        state().Current.LoadSeconds, Engine::Ref<Overlay>(&Overlay::Get()), [weak] {
            AdPtr ad = weak.lock();
            if (!ad || ad->_state != State::Loading) return;
            // The network is tested when the answer is due, not at the request, and offline no
            // number is drawn. Draws lie in [0, 1): with a fill of 0.25, a draw of 0.1 loads and
            // 0.3 does not; a fill of 1 loads on every draw and 0 on none.
            std::string error = !Online()                                                                     ? "network error"
                                : std::uniform_real_distribution<double>(0, 1)(state().Random) >= FillOf(*ad) ? "no fill"
                                                                                                              : "";
            if (!error.empty()) {
                ad->_state = State::Failed;
                Record("fail", *ad);
                ad->Deliver([error](const Events& events) {
                    if (events.FailedToLoad) events.FailedToLoad(error);
                });
                return;
            }
            ad->_state = State::Loaded;
            Record("load", *ad);
            // Comes before the Loaded event, because its handler may show the ad at once and the
            // overlay must already know of it as waiting.
            if (ad->_format != Format::Banner) Overlay::Get().FullScreenLoaded(ad->_format);
            ad->Deliver([](const Events& events) {
                if (events.Loaded) events.Loaded();
            });
            // The Loaded handler may already have called Hide, which clears the flag, or Show,
            // after which this second Show adds no further entry to BannersUp.
            if (ad->_format == Format::Banner && ad->_visibleOnLoad) ad->Show();
        },
        Engine::TimerClock::Real);
}

bool Ad::Show() {
    // Remembered even before the load is done: this call then reports "not loaded" and returns
    // false, but the banner goes up by itself when it loads.
    if (_format == Format::Banner) _visibleOnLoad = true;
    if (_format == Format::Banner && (_state == State::Loaded || _state == State::Shown)) {
        _state = State::Shown;
        SetBannerUp(true);
        Overlay::Get().ShowBanner(shared_from_this());
        return true;
    }
    if (_state != State::Loaded || Overlay::Get().FullScreenShown()) {
        std::string error = _state == State::Shown ? "already shown" : _state == State::Loaded ? "another ad is on screen"
                                                                                               : "not loaded";
        Record("show-fail", *this);
        Deliver([error](const Events& events) {
            if (events.FailedToShow) events.FailedToShow(error);
        });
        return false;
    }
    _state = State::Shown;
    Record("show", *this);
    Overlay::Get().ShowFullScreen(shared_from_this());
    Deliver([](const Events& events) {
        if (events.Opening) events.Opening();
    });
    return true;
}

void Ad::Hide() {
    // _state is left alone, so a banner that was up stays Shown and a later Show can put it back
    // without a new load.
    _visibleOnLoad = false;
    if (_format != Format::Banner) return;
    SetBannerUp(false);
    Overlay::Get().HideBanner(this);
}

void Ad::Release() {
    if (_state == State::Released) return;
    if (_format == Format::Banner) {
        SetBannerUp(false);
        Overlay::Get().HideBanner(this);
    } else if (_state == State::Loaded) {
        Overlay::Get().LoadedFullScreenGone();
    }
    _state = State::Released;
    --state().LiveAds;
    Record("release", *this);
}

// Kept apart from Finish so that the reward can be told before the close or after it, as
// RewardAfterCloseSeconds asks.
void Ad::EarnReward() {
    Record("reward", *this);
    Deliver([](const Events& events) {
        if (events.EarnedReward) events.EarnedReward();
    });
}

void Ad::Finish(Ending ending) {
    // Indexed by Ending, so the names must follow the order of that enum, and a new ending needs
    // an entry here.
    static const char* const NAMES[] = {"close", "skip", "complete"};
    Record(NAMES[static_cast<int>(ending)], *this);
    Deliver([ending](const Events& events) {
        if (events.Closed) events.Closed(ending);
    });
}

} // namespace DemoAds
