#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/KRTIAdManagerAppDelegate.h"
#include "ads/rewarded/KRTRewardedAdEvents.h"
#include "core/app/KRTShellServices.h"
#include "core/collections/KRTDynamicKeyValuePair.h"
#include "core/events/KRTEvent.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "core/time/KRTDateTime.h"
#include "platform/base/Signal.h"
#include "services/KRTPendingCallbacks.h"

class IPivora2Client;
class KRTAdParamsProvider;
class KRTInternalBannerAdDefinition;
class KRTPlatformSchemeStrings;
class KRTTimerBase;
class Pivora;

/// The game's one way to advertising: interstitials, rewarded videos, banners, and the ad parameters that serve as
/// remote switches. Whether it is a good moment for an ad is the caller's decision.
class KRTAdManager : public KRTSingletonManagerBehaviour<KRTAdManager>, public KRTIAdService {
public:
    enum class AdType { Interstitial, Rewarded, Banner, Native };
    enum class BannerAdPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

    /// A record that the library logs about an ad.
    struct AdDataEvent {
        struct ArrayEntry {
            std::string key;
            std::optional<std::string> value;
        };

        std::vector<ArrayEntry> eventdata;
    };

    static constexpr int BANNER_AD_HEIGHT_PHONE = 50;
    static constexpr int BANNER_AD_HEIGHT_TABLET = 90;
    static constexpr int AD_REWARDED_CODE = 0;
    static constexpr int AD_SKIPPED_CODE = 1;
    static constexpr const char* INTERNAL_RV_TIER = "InternalVideo";

    /// Starts the library, or with `argDoLoadAds` off only the parameters. A second call changes nothing.
    void InitializeAds(bool argDoLoadAds, std::shared_ptr<KRTIAdManagerAppDelegate> argAppDelegate);
    bool AreAdsEnabled() const { return AreAdsEnabled(true); }
    virtual bool AreAdsEnabled(bool argCheckController) const { return !argCheckController || adController; }
    const std::shared_ptr<KRTIAdManagerAppDelegate>& adManagerAppDelegate() const { return appDelegate; }

    // Ad parameters. Until they arrive, reads give their defaults.

    /// Runs the callback once, when the parameters arrive; at once if they have.
    void RegisterOnAdParamsReadyCB(Action argCallback);
    bool adParamsReceived() const;
    std::string GetAdParamString(const std::string& argKey, const std::string& argDefault) override;
    /// The provider's whole number, in all that an int holds, for readers with no range of their own.
    int GetAdParamInt(const std::string& argKey, int argDefault);
    /// The game's read, in the range it can use.
    int GetAdParamInt(const std::string& argKey, int argDefault, int argLowest, int argHighest) override;
    bool GetAdParamBool(const std::string& argKey, bool argDefault) override;
    std::vector<std::string> GetAdParamArray(const std::string& argKey);

    // Interstitials.

    /// Either runs `argOnNoAdShown` and answers false, or starts an ad and runs the other two in turn.
    bool DisplayAd(Action argOnAdShowStarted, Action argOnAdFinishedDisplaying, Action argOnNoAdShown);
    bool isShowingAd() const override { return showingAd; }
    void setIsShowingAd(bool argShowing) { showingAd = argShowing; }
    /// Whether the last ad has gone on for too long without reporting its end.
    bool IsRetryAfterPriorIncompleteAd() const;
    bool ShouldIgnoreInputBelowAd() const;
    /// Ends an ad that has gone on for too long.
    void CheckCancelAdShowing();
    void OnTouchCheckCancelAdShowing() { CheckCancelAdShowing(); }
    void IncrementNumberOfGamesSinceLastAd() { ++gamesSinceLastAd; }
    void OnAdImpressionMade() { onLogAdImpression.Trigger(); }

    // Rewarded videos.

    /// Tries each tier, then the house video. After true, exactly one of `argOnAdRewarded` and `argOnAdSkipped` runs;
    /// after false `argOnNoAdShown` has run, unless this was a second request within a second. Where one of the last
    /// two is empty, a standard message shows in its place.
    bool DisplayRewardedVideo(Action argOnAdShowStarted, Action argOnAdRewarded, Action argOnAdSkipped,
                              Action argOnNoAdShown, std::shared_ptr<KRTIAdEventParams> argAdEventParams = nullptr);
    /// A video without a tier, an outcome or events.
    bool DisplayedIncentivizedAd(Action argOnAdShowStarted, Action argOnAdFinishedDisplaying, Action argOnNoAdShown);
    /// Activates every tier that the library names. Call it once the ad parameters have arrived.
    void ActivateRewardedAds();
    void ActivateRewardedAdTier(const std::string& argTierName);
    bool IsRewardedAdAvailable() const;
    void SetAdEventHandler(std::shared_ptr<KRTIRewardedAdEventHandler> argHandler);
    static bool ShouldRewardUser(const AdRewardEventArgs& argReward) { return argReward.errCode == AD_REWARDED_CODE; }
    bool isInternalAdShowing() const { return internalAdShowing; }

    // Banners.

    void ShowBannerAd(BannerAdPosition argPosition);
    void DismissBannerAd();
    /// In density-independent units.
    int GetBannerAdHeight() const;
    static int GetBannerAdHeight(bool argIsTablet) {
        return argIsTablet ? BANNER_AD_HEIGHT_TABLET : BANNER_AD_HEIGHT_PHONE;
    }
    bool hasReceivedBannerAd() const { return receivedBannerAd; }
    /// May be null.
    const std::shared_ptr<KRTInternalBannerAdDefinition>& internalBannerAdDefinition() const { return houseBanner; }
    void HandleInternalBannerAdClicked(const KRTInternalBannerAdDefinition& argDefinition);

    // The player's choices.

    void EnableDemographicAds(bool argEnabled);
    void SetAdAudioEnabled(bool argEnabled);
    void SetCCPAOptOutStatus(bool argUserOptedOut);
    static int GetTrackingAuthorizationStatus();
    void ShowTrackingPopup();
    void RegisterOnTrackingPopupCompleteCB(Action argCallback) {
        onTrackingPopupCompleteCB.Add(std::move(argCallback));
    }

    // For analytics and support. Each text is empty without the library.

    /// The player's id across the studio's apps. While it is unknown, this asks again each second for ten seconds.
    std::string GetQNVID() override;
    std::string GetPivoraVersion() const;
    std::string GetCachedAdInfo() const;
    std::string GetLastAdNets() const;
    std::string GetLastDisplayAdNetworkName() const;
    std::string GetDemographicGender();
    std::string GetDemographicAgeRange();
    /// What was set, or else what the library says.
    std::string lastRewardedAdNetwork() const;
    std::string lastRewardedAdSource() const;
    void setLastRewardedAdNetwork(std::string argName) { rewardedAdNetworkOverride = std::move(argName); }
    void setLastRewardedAdSource(std::string argName) { rewardedAdSourceOverride = std::move(argName); }
    static std::vector<KRTDynamicKeyValuePair<std::string, Json>> GetAdMetaData();
    /// Null without the library.
    Pivora* controller() const { return adController.get(); }

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnStart() override { CreateAdLoadingScreen(); }
    void OnDestroy() override;
    void DoFirstUpdate() override;
    void LoadMyData(KRTIStorageReader& argReader) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;

    /// How long the loading screen waits, and the age at which an ad that has not ended counts as incomplete.
    int loadingScreenMaxDurationSeconds = 7;
    /// For how many seconds after a video paid out the game should show no interstitial.
    int minAdTimeAfterRV = 30;
    /// The ad parameters whose value has been told as out of range or unreadable.
    std::set<std::string, std::less<>> toldAdParams;
    DateTime lastTimeRVRewarded;
    /// While set, only the video's outcome ends the display.
    bool isRewardProcessing = false;
    AdType currentDisplayAdType = AdType::Interstitial;
    // These count videos as well as interstitials.
    uint32_t adsShownInSession = 0;
    uint32_t adsShownToday = 0;
    int adsShownLifetime = 0;
    uint32_t gamesSinceLastAd = 0;
    /// UTC.
    DateTime lastTimeAdShown;
    DateTime lastDayAdsShown;

    KRTEvent<const AdDataEvent&> onLogAdData;
    KRTEvent<const KRTAdEventEventArgs&> onLogEventData;
    KRTEvent<const KRTAdClickEventArgs&> onLogAdClick;
    KRTEvent<const KRTAdCrashDataEventArgs&> onLogCrashData;
    KRTEvent<> onLogAdImpression;
    KRTEvent<const KRTInternalBannerAdDefinition&> onLogBannerClicked;
    /// For a native-ad display to raise.
    KRTEvent<> onLogNativeAdImpression;
    KRTEvent<> onLogNativeAdClick;
    KRTEvent<> onBannerAdReady;
    /// With the cross-app id, or with the empty text when ten seconds of asking gave none.
    Signal<const std::string&> onQNVIDCached;

protected:
    /// What interstitials and videos share: the loading screen, its time-out and the counters.
    virtual bool DisplayAd(Callback<bool()> argAdDisplayMethod, Action argOnAdShowStarted,
                           Action argOnAdFinishedDisplaying, Action argOnNoAdShown,
                           Callback<void(bool)> argOnAdRewarded);
    virtual void OnAdNoLongerShowing();
    virtual void OnAdParamsReady();
    virtual void OnAdDisplayTimedOut() {}
    virtual void OnAdDismissed();
    virtual void OnAdRewarded(const AdRewardEventArgs& argReward);

private:
    /// What `argRead` makes of the key's text, the default for one past the most a setting may hold, with what either
    /// tells of it told once a key.
    template <typename Reader>
    auto ReadAdParamTold(const std::string& argKey, const std::string& argDefault, Reader argRead);

    /// The video whose outcome is awaited.
    struct RewardedRequest {
        Action onRewarded;
        Action onSkipped;
        std::shared_ptr<KRTIAdEventParams> params;
    };

    /// An inactive one when ads are off.
    IPivora2Client& library() const;
    void StartLibrary(const std::string& argParamsName);
    void HandleAdParamsReady();
    void TryCacheQNVID();
    void OnLogAdData(const AdDataEventArgs& argData);
    void OnCrashData(const AdCrashDataEventArgs& argData);
    void OnLogEvent(const EventEventArgs& argEvent);
    void OnAdClick(const AdClickEventArgs& argClick);
    void OnBannerAdReady();
    void OnTrackingPopupComplete();

    void BeginRequest(AdType argType);
    Callback<bool()> IfAdsEnabled(Callback<bool()> argMethod) const { return AreAdsEnabled() ? argMethod : nullptr; }
    void CreateAdLoadingScreen();
    void StartAdLoadingScreenAndTimers();
    void StopAdLoadingScreenAndTimers();
    void HideAdLoadingScreen();
    void OnLoadingScreenTimedOut();
    void CheckIfDateRolledOver();
    void CallOnAdFinishedDisplayingCB() { std::exchange(onAdFinishedDisplaying, {})(); }
    void CallOnAdRewardedCB(bool argGrant) { std::exchange(onAdRewarded, {})(argGrant); }
    double SecondsSinceLastAdShown() const;

    bool TryDisplayVideo(Callback<bool()> argDisplayMethod, const std::string& argTierName,
                         const RewardedRequest& argRequest, const Action& argOnAdShowStarted);
    void HandleNoVideo(const Action& argOnNoAdShown, const KRTIAdEventParams& argParams);
    void HandleVideoOutcome(const AdRewardEventArgs& argReward);
    void HandleVideoClicked(const AdClickEventArgs& argClick);
    void ReportVideoStep(void (KRTIRewardedAdEventHandler::*argStep)(const KRTIAdEventParams&),
                         const KRTIAdEventParams& argParams) const;

    std::shared_ptr<KRTPlatformSchemeStrings> adParamsName;
    std::shared_ptr<KRTInternalBannerAdDefinition> houseBanner;

    std::shared_ptr<Pivora> adController;
    std::shared_ptr<KRTAdParamsProvider> adParamsProvider;
    std::shared_ptr<KRTIAdManagerAppDelegate> appDelegate;
    KRTPendingCallbacks<> onAdParamsReadyCB;
    KRTPendingCallbacks<> onTrackingPopupCompleteCB;

    bool showingAd = false;
    bool internalAdShowing = false;
    bool receivedBannerAd = false;
    Action onAdFinishedDisplaying;
    Callback<void(bool)> onAdRewarded;
    Ref<SceneObject> adLoadingScreen;
    std::shared_ptr<KRTTimerBase> hideLoadingScreenTimer;

    std::shared_ptr<KRTIRewardedAdEventHandler> rewardedAdEventHandler;
    std::vector<std::string> activatedRewardedTiers;
    std::optional<RewardedRequest> runningVideo;
    DateTime lastTimeRVRequested;
    /// A calendar set back moves the times of the latest ads back as far.
    void MoveTimers(const KRTDateTime::Shift& argStep);
    std::string rewardedAdNetworkOverride;
    std::string rewardedAdSourceOverride;

    bool demoAdsEnabled = true;
    std::optional<std::string> cachedPivoraGender;
    std::optional<std::string> cachedPivoraAge;
    std::string cachedQNVID;
    bool hasCachedQNVID = false;
    bool isQNVIDRetryPending = false;
    float qnvIDCacheTimeAccumulated = 0;
};
