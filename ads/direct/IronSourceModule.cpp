/*
 * Starts the IronSource agent and turns its events into the callbacks of this module's own shows.
 * A show stores its callback before it calls the agent; the reward or the interstitial's close
 * takes it out and posts it to the main thread, while a failed show clears it. Start has to run
 * first, since it both initialises the agent and subscribes to the events.
 */
#include "ads/direct/IronSourceModule.h"

#include <utility>

#include "engine/runtime/MainThread.h"
#include "services/AnalyticsController.h"

namespace Sloshkit {
namespace {
IronSource::Agent& Agent() { return IronSource::Agent::Get(); }
} // namespace

void IronSourceModule::Start() {
    Agent().Init(_ironSourceKeyAndroid);
    Agent().ValidateIntegration();
    Subscribe();
}

// Only the events the module acts on; the rest would have empty handlers.
void IronSourceModule::Subscribe() {
    IronSource::AgentEvents& events = Agent().Events;
    _subscriptions.Add(events.RewardedVideoAdClosed, [this] { _adCallBackRewarded = nullptr; }); // closed unrewarded
    _subscriptions.Add(events.RewardedVideoAdRewarded, [this](const IronSource::Placement&) { Rewarded(); });
    _subscriptions.Add(events.RewardedVideoAdShowFailed, [this](const IronSource::Error&) { _adCallBackRewarded = nullptr; });
    _subscriptions.Add(events.InterstitialAdShowFailed, [this](const IronSource::Error&) { _adCallBackInters = nullptr; });
    _subscriptions.Add(events.InterstitialAdClosed, [this] { InterstitialClosed(); });
    // This is the first interstitial request; each close then asks for the next.
    RequestInterstitial();
    _subscriptions.Add(events.BannerAdLoaded, [this] { BannerLoaded(); });
    // With the ask cleared, a banner that loads later for someone else is not put up by this
    // module.
    _subscriptions.Add(events.BannerAdLoadFailed, [this](const IronSource::Error&) { _bannerAsked = false; });
}

void IronSourceModule::OnApplicationPause(bool paused) { Agent().SetPaused(paused); }

void IronSourceModule::ShowInterstitial(std::function<void()> callback) {
    if (!IsInterReady()) return;
    // Stored before the agent is called, so an event raised during the call already finds it.
    _adCallBackInters = std::move(callback);
    Agent().ShowInterstitial();
    // Logged when the show is asked for, without waiting for the agent to confirm it.
    if (::AnalyticsController* analytics = Analytics.Get()) analytics->LogInterEvent();
}

void IronSourceModule::ShowRewarded(std::function<void()> callback) {
    if (!IsRewardReady()) return;
    _adCallBackRewarded = std::move(callback);
    Agent().ShowRewardedVideo();
    if (::AnalyticsController* analytics = Analytics.Get()) analytics->LogRewardEvent();
}

bool IronSourceModule::IsInterReady() const { return Agent().IsInterstitialReady(); }
bool IronSourceModule::IsRewardReady() const { return Agent().IsRewardedVideoAvailable(); }
void IronSourceModule::RequestInterstitial() { Agent().LoadInterstitial(); }

void IronSourceModule::LoadBanner() {
    // Set before the request, so an immediate answer is still taken as this module's own.
    _bannerAsked = true;
    Agent().LoadBanner(IronSource::BannerSize::Smart, IronSource::BannerPosition::Bottom);
}

void IronSourceModule::ShowBanner() { Agent().DisplayBanner(); }
void IronSourceModule::HideBanner() { Agent().HideBanner(); }

void IronSourceModule::InterstitialClosed() {
    RequestInterstitial();
    // The exchange empties the slot, so a second close, such as that of a mediation layer ad,
    // finds nothing and posts nothing.
    CallNextFrame(std::exchange(_adCallBackInters, nullptr));
}

void IronSourceModule::Rewarded() { CallNextFrame(std::exchange(_adCallBackRewarded, nullptr)); }

void IronSourceModule::BannerLoaded() {
    IsLoadBanner = true;
    // Only the first load after an ask shows the banner: the ask goes from true to false here, and
    // a further load just sets IsLoadBanner again.
    if (std::exchange(_bannerAsked, false)) ShowBanner();
}

void IronSourceModule::CallNextFrame(std::function<void()> callback) {
    // The main-thread queue runs it on the next frame, and drops it if the module is gone by then.
    if (callback) Engine::MainThread::Post(Engine::Ref<IronSourceModule>(this), std::move(callback));
}

} // namespace Sloshkit
