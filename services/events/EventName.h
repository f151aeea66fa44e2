#pragma once
#include <string>

// Event names, ad-unit event names and ad placement names. The values are sent and compared
// exactly as written: letter case, double underscores and blanks are part of them.
class EventName {
public:
    static inline const std::string AchievedLevel = "User_Level";
    static inline const std::string BtnHome = "Button_Playhome";
    static inline const std::string BtnShop = "Button_Shop";
    static inline const std::string BtnShare = "Button_Share";
    static inline const std::string BtnSetting = "Button_Setting";
    static inline const std::string BtnReplay = "Button_Replay";
    static inline const std::string BtnAdsReward = "Ads_Reward";
    static inline const std::string CompleteLevel = "show_complete_level";
    static inline const std::string BtnNextLevel = "Button_Next_Level";
    static inline const std::string BtnBuyTube = "Button_Buy_tube";
    static inline const std::string BtnUndo = "Button_Undo";
    static inline const std::string LinkPolicy = "Link_policy_game_over";
    static inline const std::string ShowPopupRate = "show_popup_rate";
    static inline const std::string ButtonNotRate = "Button_Not_Rate";
    static inline const std::string ButtonSubmitRate = "Button_Submit_Rate";
    static inline const std::string GotoStore = "open_store";
    static inline const std::string PushNotification = "Push_notification";
    static inline const std::string OpenFromNotification = "Open_from_notification";
    static inline const std::string NotificationFail = "Notification_fail";
    static inline const std::string NotificationSuccess = "Notification_Success";
    // The player's consent answers, with "choice": personalised or limited, yes or no. A "no" to
    // usage data never leaves the device, being usage data itself.
    static inline const std::string ConsentAds = "consent_ads";
    static inline const std::string ConsentUsage = "consent_usage";
    static inline const std::string ConsentChoice = "choice";

    // Banner unit.
    static inline const std::string AdsBannerLoad = "banner_load";
    static inline const std::string AdsBannerLoaded = "banner_loaded";
    static inline const std::string AdsBannerLoadFailed = "banner_failed";
    static inline const std::string AdsBannerClick = "banner_clicked";
    static inline const std::string AdsBannerImpression = "banner_show_success";

    // Extra-tube rewarded unit.
    static inline const std::string AdsRewardBuyTubeLoad = "buy_tube_Reward__load";
    static inline const std::string AdsRewardBuyTubeLoaded = "buy_tube_Reward__loaded";
    static inline const std::string AdsRewardBuyTubeFail = "buy_tube_Reward__fail";
    static inline const std::string AdsRewardBuyTubeClick = "buy_tube_Reward__click";
    static inline const std::string AdsRewardBuyTubeImpression = "buy_tube_Reward__show_success";

    // Next-game interstitial unit.
    static inline const std::string AdsNextGameLoad = "gameover_full__load";
    static inline const std::string AdsNextGameLoaded = "gameover_full__loaded";
    static inline const std::string AdsNextGameFail = "gameover_full__failed";
    static inline const std::string AdsNextGameClick = "gameover_full__clicked";
    static inline const std::string AdsNextGameImpression = "gameover_full__show_success";

    // Go-home interstitial unit.
    static inline const std::string AdsGoHomeLoad = "gohome_full__load";
    static inline const std::string AdsGoHomeLoaded = "gohome_full__loaded";
    static inline const std::string AdsGoHomeFail = "gohome_full__failed";
    static inline const std::string AdsGoHomeClick = "gohome_full__clicked";
    static inline const std::string AdsGoHomeImpression = "gohome_full__show_success";

    // Placement names handed to the ads facade.
    static inline const std::string ItAdsHome = "Ads_Gohome_Event";
    static inline const std::string ItAdsReplay = "Ads_Replay_Event";
    static inline const std::string ItAdsNextLevel = "Ads_Game Next Level";
    static inline const std::string RwAdsBuyTube = "Ads_Game_Reward";
    static inline const std::string RwAdsUndo = "Ads_Undo_Reward";
    static inline const std::string RwAdsBonusCoin = "Ads_Bonus_Coin_Reward";
    static inline const std::string RwAdsHint = "Ads_Hint_Reward";
    static inline const std::string banner = "Ads_Banner_Event";
};
