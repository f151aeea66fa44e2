#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The demo ad service every stand-in ad SDK is built on. No real network is reached: each unit
// fills by its rule (always, never, or a seeded probability), a load answers after a latency in
// real time, nothing loads while the platform reports no network, and a loaded ad object shows
// once. What is shown is drawn on the overlay canvas above every game canvas. Every start,
// request, load, failure, show, close, skip, completion, reward, click and release is recorded
// (kind "ad-init" with the network; "ad-request", "ad-load", "ad-fail", "ad-show", "ad-show-fail",
// "ad-hide", "ad-close", "ad-skip", "ad-complete", "ad-reward", "ad-click", "ad-release" with the
// format: "banner", "interstitial" or "rewarded"); a show is also recorded as "ad-show-by" with the
// network and the format ("google:rewarded"). Each network's banner is recorded as "ad-banner" with
// "NETWORK:up" or "NETWORK:down" as it goes on or off the screen, and a banner that goes up while
// another network's is still up as "ad-banner-overlap" with both ("google+ironsource").
// Its state belongs to the engine world.
namespace DemoAds {

enum class Format { Banner,
                    Interstitial,
                    Rewarded };

// How a shown full-screen ad ended.
enum class Ending { Closed,
                    Skipped,
                    Completed };

// What an ad object tells its owner. Unset handlers are skipped. With worker-thread delivery on,
// these run on a worker thread: an owner hands them to the main thread before it acts.
struct Events {
    std::function<void()> Loaded;
    std::function<void(const std::string& error)> FailedToLoad;
    std::function<void()> Opening; // on screen
    std::function<void(const std::string& error)> FailedToShow;
    std::function<void()> Clicked;
    std::function<void()> EarnedReward;
    std::function<void(Ending)> Closed;
};

struct Settings {
    std::map<std::string, double> Fill; // by unit, label or network ("*": every unit); 1 always, 0 never
    double DefaultFill = 1;
    double LoadSeconds = 0.5;        // real time
    double CloseButtonSeconds = 3;   // interstitial
    double RewardSeconds = 5;        // rewarded countdown
    bool WorkerThreadEvents = false; // deliver events from a worker thread
    unsigned long long Seed = 1;
    // Real SDKs may tell a rewarded video's close before its reward: set, an earned reward is told
    // this long (real time) after the close instead of when the countdown ends.
    std::optional<double> RewardAfterCloseSeconds;

    // A JSON object: {"fill": {"UNIT": "always"|"never"|P}, "loadSeconds": S, "closeButtonSeconds": S,
    // "rewardSeconds": S, "rewardAfterCloseSeconds": S, "workerThreadEvents": B, "seed": N}. Absent
    // keys keep their defaults.
    static std::optional<Settings> FromJson(const std::string& text, std::string& error);
    // "always", "never" or a probability from 0 to 1.
    static std::optional<double> ParseFill(const std::string& text);
};

const char* FormatName(Format format);

class Ad;
void Record(const std::string& what, const Ad& ad);
using AdPtr = std::shared_ptr<Ad>;

class Service {
public:
    static void Configure(Settings settings);
    static Settings& Current();
    static void SetFill(const std::string& unitLabelOrNetwork, double probability);

    // An SDK's start with its application id: recorded as "init <network> <appId>".
    static void Initialize(const std::string& network, const std::string& appId);
    static int Initializations(const std::string& network);
    static std::string AppId(const std::string& network); // of the latest start; "" before any

    // A new ad object of a unit; `label` (the placement) is what records and fill rules may name.
    static AdPtr Create(const std::string& network, const std::string& unit, const std::string& label, Format format, Events events);

    // The player's side of the full-screen ad on screen; false when there is none.
    static bool CloseShown();    // the close button (a rewarded video closed early gives nothing)
    static bool SkipShown();     // skips the video: ends it unrewarded
    static bool CompleteShown(); // watched to the end: a rewarded video pays, then it closes
    static bool FullScreenShown();
    static bool BannerShown();
    // The banner strip's top edge above the bottom of the safe area, in canvas units; 0 when hidden.
    static float BannerTop();
    // The networks whose banner is up now, in the order they went up. A phone shows every one of
    // them, though the overlay draws only the latest.
    static std::vector<std::string> BannersUp();
    static int LiveAds(); // ad objects made and not yet released
};

// One ad object of a unit: loads once, shows once.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    enum class State { New,
                       Loading,
                       Loaded,
                       Failed,
                       Shown,
                       Released };
    Ad(std::string network, std::string unit, std::string label, Format format, Events events);
    ~Ad();

    // `personalised`: whether the player lets the ad be chosen for them; recorded with the request
    // as "ad-request-consent" "personalised" or "limited".
    void Load(bool personalised);
    bool IsLoaded() const { return _state == State::Loaded; }
    bool IsLoading() const { return _state == State::Loading; }
    // Full-screen: puts it on screen once; banner: shows the loaded strip (again after a hide).
    bool Show();
    void Hide(); // banner: leaves the screen, and stays off when it loads
    // A banner that appears by itself once loaded, until hidden (as banner views do).
    void SetVisibleOnLoad(bool visible) { _visibleOnLoad = visible; }
    // Gone: its pending answers and events are dropped; a banner leaves the screen.
    void Release();

    const std::string& Network() const { return _network; }
    const std::string& Unit() const { return _unit; }
    const std::string& Label() const { return _label; }
    Format Kind() const { return _format; }
    State Status() const { return _state; }

private:
    friend class Service;
    friend class Overlay;
    void Deliver(std::function<void(const Events&)> event);
    void EarnReward();
    void Finish(Ending ending);
    void SetBannerUp(bool up);
    std::string _network, _unit, _label;
    Format _format;
    Events _events;
    State _state = State::New;
    bool _visibleOnLoad = false;
};

} // namespace DemoAds
