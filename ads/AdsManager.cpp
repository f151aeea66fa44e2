/*
 * Turns an ads set-up into an ordered list of networks and offers each show request to them in
 * turn until one accepts. A document passes through ProgressAdsConfig, which holds it until the
 * consent answer is known, and then Apply, which rebuilds the list and configures each network.
 * Show requests are refused while IsInited is false. Placement and reward action are handed to the
 * tracking manager before the networks are asked, because a unit picks them up as its show begins.
 */
#include "ads/AdsManager.h"

#include <algorithm>

#include "ads/AdsTrackingManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "sdk/firebase/RemoteConfig.h"
#include "puzzle/progress/Consent.h"
#include "services/events/EventName.h"
#include "services/json/FileUtils.h"
#include "shell/base/MPHelper.h"

namespace Sloshkit {
namespace {
const char* const TRACKING_RESOURCE = "AdsTracking";

// Without the tracking document the units log no events; ads still work.
std::shared_ptr<TrackingNameData> ReadTracking() {
    // Only a mapping error is turned into a null result here; another kind of exception passes
    // through to the caller.
    try {
        auto tracking = FileUtils::LoadZipJsonData<TrackingNameData>(Engine::Resources::LoadText(TRACKING_RESOURCE));
        if (!tracking) Engine::Debug::LogWarning("[AdsManager] no \"AdsTracking\" document: ad units log no events");
        return tracking;
    } catch (const JsonMappingError& error) {
        Engine::Debug::LogError(std::string("[AdsManager] \"AdsTracking\" is not a tracking document, so ad units log no events: ") +
                                error.what());
        return nullptr;
    }
}

// Replaces both the stored placement and the stored action; a null action leaves none.
void SetPointShow(const std::string& pointShow, AdsFormat format, std::function<void()> action) {
    if (auto* tracking = AdsTrackingManager::Instance()) tracking->SetPointShow(pointShow, format, std::move(action));
}
} // namespace

void AdsManager::Awake() {
    Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
    Firebase::RemoteConfig::SetCheck(REMOTE_KEY, AdsConfigData::CheckDocument);
}

void AdsManager::Start() {
    trackingNameData = ReadTracking();
    _totalCountShowFullAds = 0;
    Engine::Ref<AdsManager> self(this);
    Consent::OnAnswer(self, [self](Consent::Question question, const std::string&) {
        if (question == Consent::Question::Ads) self->AdsAnswered();
    });
}

// Networks already in use hear the answer first, with a missing answer counted as a refusal. Only
// then is a waiting document applied.
void AdsManager::AdsAnswered() {
    for (auto& network : networkAdsManagers)
        if (network) network->SetConsent(Consent::AdsPersonalised().value_or(false));
    // Two members are needed because a null document may wait too: the pointer alone could not
    // tell that from nothing waiting.
    if (!_waiting && !_waitingNull) return;
    // Taken out and cleared before Apply, so a call back into this manager finds nothing waiting
    // and cannot apply it twice.
    std::shared_ptr<AdsConfigData> waiting = std::move(_waiting);
    _waiting = nullptr;
    _waitingNull = false;
    Apply(waiting);
}

// Null means the name is unknown, and Apply skips such an entry silently. A known name gives a
// slot that may still be unset, which Apply warns about. Names are matched exactly.
Engine::Ref<BaseNetworkAdsManager>* AdsManager::SlotFor(const std::optional<std::string>& network) {
    if (!network) return nullptr;
    if (*network == ADS_IRONSOURCE) return &ironSource;
    if (*network == ADS_GOOGLE) return &googleAds;
    if (*network == ADS_FACEBOOK) return &facebookAdsManager;
    if (*network == ADS_UNITY) return &unityAdsManager;
    return nullptr;
}

void AdsManager::ProgressAdsConfig(const std::shared_ptr<AdsConfigData>& configData) {
    if (Consent::AdsPersonalised().has_value()) {
        Apply(configData);
        return;
    }
    // Logged only when nothing waits yet, so later documents that replace the waiting one do not
    // repeat it.
    if (!_waiting && !_waitingNull) Engine::Debug::Log("[AdsManager] no ad loads until the player has answered whether ads may be personalised");
    _waiting = configData;
    _waitingNull = !configData;
}

void AdsManager::Apply(const std::shared_ptr<AdsConfigData>& configData) {
    // The early return below keeps this value. With internet it is false, so an empty document
    // turns ads off; without, it is true and the networks already listed stay in use.
    IsInited = !MPHelper::checkInternetAvail();
    if (!configData || !configData->data || configData->data->empty()) {
        // The operator's off switch: online, no networks means no ads until the next document.
        if (!IsInited) Engine::Debug::Log("[AdsManager] the ads set-up names no networks: every ad is off until the next set-up");
        return;
    }
    std::vector<std::shared_ptr<AdsNetworkConfig>> entries;
    for (const auto& entry : *configData->data)
        if (entry && entry->active == 1) entries.push_back(entry);
    // Stable, so equal priorities keep the document's order: 5, 9, 5 becomes 9, the first 5, the
    // second 5.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a->priority > b->priority; });

    minLevelShowAds = configData->minLevel;
    // Never below 1, which also keeps the remainder in ShowInterstitial from dividing by zero.
    stepShowFullAds = configData->stepShowFullAds >= 2 ? configData->stepShowFullAds : 1;
    _pacing = configData->Pacing();
    networkAdsManagers.clear();
    _bannerHolder = nullptr; // the order is new: the next walk hides every other network's banner
    for (const auto& entry : entries) {
        Engine::Ref<BaseNetworkAdsManager>* slot = SlotFor(entry->network);
        if (!slot) continue;
        if (!*slot) {
            Engine::Debug::LogWarning("[AdsManager] no network manager is set for \"" + *entry->network + "\"; its entry is skipped");
            continue;
        }
        BaseNetworkAdsManager* network = slot->Get();
        networkAdsManagers.push_back(network);
        // Budget rule and consent go in before SetAdsConfig, which may start an SDK and load at
        // once.
        network->budgetFormats = _pacing.BudgetFormats;
        // Apply relies on the player's answer being present: this dereference has no check of its
        // own.
        network->SetConsent(*Consent::AdsPersonalised()); // before its first request
        network->SetAdsConfig(entry);
    }
    // Set last, after every network is configured. It holds even if each entry was inactive or
    // skipped; the walks then simply find no network.
    IsInited = true;
}

// The wish for a banner outlives a walk that shows nothing, so BannerLoaded can put one up later.
// A call made before the manager is ready leaves no such wish.
void AdsManager::ShowBanner() {
    if (!IsInited) return;
    isShowBanner = true;
    SetPointShow(EventName::banner, AdsFormat::Banner, nullptr);
    WalkBanner();
}

// Starts at the highest priority each time. If the second network holds the banner and the first
// has become ready, the second is hidden and the first shown. The holder itself is asked again
// without hiding the others.
void AdsManager::WalkBanner() {
    for (auto& network : networkAdsManagers) {
        if (!network) continue;
        if (network.Get() != _bannerHolder && network->BannerReady(EventName::banner)) {
            // Whoever held it before, this one's banner goes up now, alone.
            for (auto& other : networkAdsManagers)
                if (other && other.Get() != network.Get()) other->HideAds(EventName::banner, AdsFormat::Banner);
        }
        if (network->ShowAds(EventName::banner, AdsFormat::Banner)) {
            _bannerHolder = network.Get();
            return;
        }
    }
}

// The unit is matched by address against each network's banner unit. A load from a network that is
// not the holder changes nothing while another holds the banner.
void AdsManager::BannerLoaded(const BaseAdsController& unit) {
    if (!IsInited || !isShowBanner) return;
    for (auto& network : networkAdsManagers)
        if (network && network->GetAdsItem(EventName::banner, AdsFormat::Banner) == &unit) {
            if (!_bannerHolder || _bannerHolder == network.Get()) WalkBanner();
            return;
        }
}

void AdsManager::HideBanner() {
    // Lowered first, so a banner that finishes loading later does not bring itself back.
    isShowBanner = false;
    _bannerHolder = nullptr;
    for (auto& network : networkAdsManagers)
        if (network) network->HideAds(EventName::banner, AdsFormat::Banner);
}

bool AdsManager::ShowInterstitial(const std::string& pointShow, float) {
    if (!IsInited) return false;
    // Counted even if no network then shows an ad. With a step of 3, requests 1 and 2 are refused,
    // 3 is tried, and 6 is the next one tried.
    ++_totalCountShowFullAds;
    if (_totalCountShowFullAds % stepShowFullAds != 0) return false;
    SetPointShow(pointShow, AdsFormat::Interstitial, nullptr);
    for (auto& network : networkAdsManagers)
        if (network && network->ShowAds(pointShow, AdsFormat::Interstitial)) return true;
    return false;
}

bool AdsManager::ShowReward(const std::string& pointShow, std::function<void()> action) {
    if (!IsInited) return false;
    // The action must be stored before the walk, since BeginShow takes it for the unit that shows.
    SetPointShow(pointShow, AdsFormat::RewardVideo, std::move(action));
    for (auto& network : networkAdsManagers) {
        if (network && network->ShowAds(pointShow, AdsFormat::RewardVideo)) {
            network->ShowRewardvideoSuccess();
            return true;
        }
    }
    return false;
}

bool AdsManager::IsHasRewardVideo() const {
    // A video only a network that may not show it holds would make the button a promise it breaks.
    for (auto& network : networkAdsManagers)
        if (network && network->CanShow(AdsFormat::RewardVideo))
            for (auto& controller : network->rewardAdsControllers)
                if (controller && controller->IsLoaded()) return true;
    return false;
}

// Narrower than the overload without a name: another loaded rewarded unit of the same network does
// not count.
bool AdsManager::IsHasRewardVideo(const std::string& name) const {
    for (auto& network : networkAdsManagers) {
        if (!network || !network->CanShow(AdsFormat::RewardVideo)) continue;
        if (BaseAdsController* controller = network->GetAdsItem(name, AdsFormat::RewardVideo); controller && controller->IsLoaded())
            return true;
    }
    return false;
}

void AdsManager::ShowFirstinterstitialAds() {
    // The weak pointer yields nothing once the unit is gone. BeginShow follows only a successful
    // Show, so a failed one does not stop the game's ad clocks. This path skips the step count and
    // the network walk.
    if (auto first = FirstInterstitialAds.lock(); first && first->Show()) first->BeginShow(AdsFormat::Interstitial);
}

} // namespace Sloshkit
