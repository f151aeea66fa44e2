#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Recorder.h"
#include "ads/AdsTrackingManager.h"
#include "sdk/ads/DemoAdService.h"
#include "services/events/EventName.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "puzzle/progress/Preference.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/PrefabController.h"
#include "shell/shop/DialogShop.h"
#include "shell/shop/ThemeItem.h"
#include "support/GameFixture.h"

// The whole game on the play stage with the shop open. Rewarded ads come from the demo ad
// service and stay on screen until the test finishes (or closes) them.
class ShopFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartAt(5);
        Shop().Show();
        Seconds(0.3f); // the panel has popped in
        Engine::Recorder::Clear();
        Firebase::Analytics::ClearEvents();
    }

    DialogShop& Shop() { return *GameController::DialogManager->DialogShop(); }
    DataGame& Data() { return Preference::Instance().DataGame; }
    float& AdRest() { return BaseController::GetGameController()->TimeRWAds; }
    void Tap(const Engine::Ref<Engine::Button>& button) { TapObject(button->GetGameObject()); }
    ThemeItem& Tile(bool isTube, int id) { return *(isTube ? Shop().TubeItems : Shop().ThemeItems)[static_cast<size_t>(id)]; }

    // Waits (at most 3 s) until a video has loaded and the ad button offers it, taps it and watches the ad
    // to the end; then lets the rest run out.
    void WatchAd() {
        WatchAdOnly();
        AdRest() = 0;
    }
    // The same, leaving the rest as the reward set it.
    void WatchAdOnly() {
        auto ready = [this] { return Shop().ButtonAds->Interactable() && Sloshkit::AdsManager::Instance()->IsHasRewardVideo(EventName::RwAdsBonusCoin); };
        for (int frame = 0; frame < 180 && !ready(); ++frame) Frames(1);
        Tap(Shop().ButtonAds);
        ASSERT_TRUE(DemoAds::Service::FullScreenShown()) << "no ad was shown";
        FinishAd();
    }
    // The ad on screen is watched to its end; its reward arrives on the next frame.
    void FinishAd() {
        ASSERT_TRUE(DemoAds::Service::CompleteShown()) << "no ad on screen";
        Frames(1);
    }
    size_t AdsShown() const { return Engine::Recorder::Count("ad-show", "rewarded"); }
    std::string LastPlacement() const { return Sloshkit::AdsTrackingManager::Instance()->PointShow(); }
    void Own(bool isTube, std::vector<int> ids) {
        for (int id : ids) (isTube ? Data().TubeStatus : Data().ThemeStatus)[static_cast<size_t>(id)] = true;
        Shop().RefrestInfo();
    }
    int Owned(bool isTube) const {
        const DataGame& data = Preference::Instance().DataGame;
        return isTube ? data.NumUnlockTube() : data.NumUnlockTheme();
    }
    // The lit tile of a kind, or -1.
    int Lit(bool isTube) {
        for (int id = 0; id < DialogShop::ITEM_COUNT; ++id)
            if (Tile(isTube, id).ImageBackground->Color == DialogShop::LIT) return id;
        return -1;
    }
    // Every tube on the board wears the skin's outfit for its state: the random board may deal a
    // finished tube (about one board in 6,000 at this level starts with its first tube finished).
    bool BoardWears(int skin) {
        const PrefabController& art = *GameController::PrefabController;
        for (const auto& slot : Play()->Bottles) {
            const auto& outfits = slot->LooksDone() ? art.BottleSpritesFull : art.BottleSpritesNormal;
            if (slot->GetGameObject().ActiveSelf() && slot->ImageOutFit->Sprite != outfits[static_cast<size_t>(skin)]) return false;
        }
        return true;
    }
    DataGame Stored() const {
        std::string fault;
        std::vector<std::string> repairs;
        return DataGame::FromXml(Engine::PlayerPrefs::GetString(Preference::DATA), fault, repairs).value();
    }
};
