/*
 * Starts the ad library, hands its reports to the game and keeps the ad settings and counters that
 * are saved. InitializeAds makes the parameter provider and, with ads on, the library's
 * controller; from then on the library's signals pass through Listen to handlers on the main
 * thread. Calls in the other direction go through library(), which gives an inactive client while
 * there is no controller. The parameters may arrive later: until then callbacks wait in
 * onAdParamsReadyCB and reads fall back to their defaults.
 */
#include "ads/KRTAdManager.h"

#include "ads/banner/KRTInternalBannerAdDefinition.h"
#include "ads/library/Pivora.h"
#include "ads/params/KRTAdParamsProvider.h"
#include "core/app/KRTThreadManager.h"
#include "core/config/KRTPlatformSchemeStrings.h"
#include "core/device/KRTUtilDevice.h"
#include "core/logging/KRTLogger.h"
#include "core/time/KRTDateTime.h"
#include "core/timers/KRTTimer.h"
#include "platform/base/Log.h"
#include "platform/base/Range.h"
#include "platform/base/Settings.h"
#include "platform/base/Strings.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"

REGISTER_COMPONENT(KRTAdManager);

namespace {

constexpr const char* LAST_DAY_AD_SHOWN_KEY = "ADMANAGER_lastDayAdShown";
constexpr const char* ADS_SHOWN_TODAY_KEY = "ADMANAGER_adsShownToday";
constexpr const char* ADS_SHOWN_LIFETIME_KEY = "ADMANAGER_adsShownLifetime";
constexpr const char* DEMO_ADS_ENABLED_KEY = "ADMANAGER_demo_ads_enabled";
// The same text names both the ad parameter and the saved entry, so a change to it affects
// HandleAdParamsReady as well as the save.
constexpr const char* MIN_AD_TIME_AFTER_RV_KEY = "minAdTimeAfterRV";
constexpr const char* LAST_TIME_REWARDED_KEY = "lastTimeRewarded";

constexpr float qnvIDCacheMaxTime = 10;
constexpr float qnvIDCacheTimerInterval = 1;

// Gives nothing when the text is not valid JSON or has no eventdata array; an empty array still
// gives an event, with no entries. An entry whose value is not a string keeps its key but loses
// the value: key "a" with the number 5 becomes "a" with nullopt.
std::optional<KRTAdManager::AdDataEvent> ParseAdData(const std::string& argJson) {
    const Json record = Json::TryParse(argJson).value_or(Json());
    if (!record.Get("eventdata").isArray()) {
        return {};
    }
    KRTAdManager::AdDataEvent event;
    for (const Json& entry : record.Get("eventdata").AsArray()) {
        const Json& value = entry.Get("value");
        event.eventdata.push_back(
            {entry.Get("key").StringOr(), value.isString() ? std::optional(value.AsString()) : std::nullopt});
    }
    return event;
}

/// Has the handler hear the library's report on the main thread.
template <typename... Args>
void Listen(Signal<Args...>& argReport, KRTAdManager* argManager, void (KRTAdManager::*argHandler)(Args...)) {
    // The values are captured by copy, because the inner job may run after the library's report
    // has returned and its references have ended.
    argReport += Bind(argManager, [=](Args... argValues) {
        KRTThreadManager::ExecuteOnMainThread(Bind(argManager, [=] { (argManager->*argHandler)(argValues...); }));
    });
}

}  // namespace

void KRTAdManager::Fields(FieldVisitor& argField) {
    argField("adParamsName", adParamsName, Optional);
    argField("internalBannerAdDefinition", houseBanner, Optional);
}

void KRTAdManager::DoFirstUpdate() {
    RegisterOnAdParamsReadyCB(Bind(this, &KRTAdManager::HandleAdParamsReady));
}

void KRTAdManager::OnCreate() {
    KRTSingletonManagerBehaviour::OnCreate();
    KRTDateTime::onShift() += Bind(this, &KRTAdManager::MoveTimers);
}

// These times are compared with the current time. If an ad was shown at 12:00, the clock went back
// to 11:00 and lastTimeAdShown stayed, SecondsSinceLastAdShown would be negative for an hour, and
// an ad that never reported its end would count as fresh all that while.
void KRTAdManager::MoveTimers(const KRTDateTime::Shift& argStep) {
    argStep.Apply(lastTimeAdShown);
    argStep.Apply(lastTimeRVRewarded);
    argStep.Apply(lastTimeRVRequested);
}

void KRTAdManager::OnDestroy() {
    KRTDateTime::onShift() -= Bind(this, &KRTAdManager::MoveTimers);
    // What waits here may keep this manager's memory alive.
    onAdParamsReadyCB = {};
    onTrackingPopupCompleteCB = {};
    onAdFinishedDisplaying = {};
    onAdRewarded = {};
    runningVideo.reset();
    hideLoadingScreenTimer.reset();
    // When the library was started, the provider was built from a reference to the controller, so
    // it is let go first.
    adParamsProvider.reset();
    adController.reset();
}

// The provider doubles as the mark that the start has been made, so a second call keeps the first
// delegate too. With argDoLoadAds on, the delegate must not be null: StartLibrary asks it for the
// sound setting, which is also why it is stored before that call.
void KRTAdManager::InitializeAds(bool argDoLoadAds, std::shared_ptr<KRTIAdManagerAppDelegate> argAppDelegate) {
    if (adParamsProvider) {
        return;
    }
    appDelegate = std::move(argAppDelegate);
    if (argDoLoadAds) {
        const std::string paramsName = adParamsName ? adParamsName->value() : std::string();
        StartLibrary(paramsName.empty() ? Application::identifier() : paramsName);
    } else {
        adParamsProvider = std::make_shared<KRTAndroidAdParamsLite>();
    }
    adParamsProvider->SetOnAdParamsReadyCB(Bind(this, &KRTAdManager::OnAdParamsReady));
}

void KRTAdManager::StartLibrary(const std::string& argParamsName) {
    adController = std::make_shared<Pivora>(argParamsName, PivoraPlatforms::Android, true,
                                            KRTUserDataRightsFlagHandler::instance()->isGDPR());
    Listen(adController->adDisplayTimeout, this, &KRTAdManager::OnAdDisplayTimedOut);
    Listen(adController->adDismissed, this, &KRTAdManager::OnAdDismissed);
    Listen(adController->adRewarded, this, &KRTAdManager::OnAdRewarded);
    Listen(adController->adRewarded, this, &KRTAdManager::HandleVideoOutcome);
    Listen(adController->logAdData, this, &KRTAdManager::OnLogAdData);
    Listen(adController->adCrashData, this, &KRTAdManager::OnCrashData);
    Listen(adController->logEvent, this, &KRTAdManager::OnLogEvent);
    Listen(adController->adClick, this, &KRTAdManager::OnAdClick);
    Listen(adController->adClick, this, &KRTAdManager::HandleVideoClicked);
    Listen(adController->adBannerReady, this, &KRTAdManager::OnBannerAdReady);
    Listen(*Pivora::trackingPopupComplete, this, &KRTAdManager::OnTrackingPopupComplete);

    // The controller exists by now, so the settings below reach the real client; any earlier,
    // library() would have passed them to the inactive one. demoAdsEnabled is true unless
    // LoadMyData or EnableDemographicAds has changed it.
    adParamsProvider = std::make_shared<KRTPV2AdParams>(*adController);
    EnableDemographicAds(demoAdsEnabled);
    SetAdAudioEnabled(appDelegate->IsAudioEnabled());
    // The library remembers nothing between starts: the choice on the sale of data is told at each one.
    SetCCPAOptOutStatus(KRTUserDataRightsFlagHandler::instance()->CCPA_HasUserOptedOut());
}

// With the parameters already there, the callback runs inside this call, on the caller's thread,
// so a caller must have its own state ready first.
void KRTAdManager::RegisterOnAdParamsReadyCB(Action argCallback) {
    adParamsReceived() ? argCallback() : onAdParamsReadyCB.Add(std::move(argCallback));
}

void KRTAdManager::OnAdParamsReady() {
    KRTThreadManager::ExecuteOnMainThread(Bind(this, [this] { onAdParamsReadyCB.Answer(); }));
}

// The current values serve as the defaults, so a missing parameter changes nothing: a saved pause
// of 45 seconds stays 45. One that arrives, say 60, replaces it and is written by the next
// SaveMyData.
void KRTAdManager::HandleAdParamsReady() {
    loadingScreenMaxDurationSeconds =
        GetAdParamInt("AdLoadingScreen_MaxDuration", loadingScreenMaxDurationSeconds, 0, 60 * 60);
    minAdTimeAfterRV = GetAdParamInt(MIN_AD_TIME_AFTER_RV_KEY, minAdTimeAfterRV, 0, 24 * 60 * 60);
}

bool KRTAdManager::adParamsReceived() const {
    return adParamsProvider && adParamsProvider->adParamsReceived();
}

template <typename Reader>
auto KRTAdManager::ReadAdParamTold(const std::string& argKey, const std::string& argDefault, Reader argRead) {
    // The report has to exist before the read, so that it covers what both TextWithin and argRead
    // have to tell.
    Ranges::RangeReport report("The ad parameters");
    auto read = argRead(
        Ranges::TextWithin(argKey, adParamsProvider ? adParamsProvider->GetString(argKey, argDefault) : argDefault,
                           Settings::MOST_VALUE_BYTES, argDefault));
    // Parameters are read again and again, and each key is told once.
    if (!toldAdParams.emplace(argKey).second) {
        report.Discard();
    }
    return read;
}

std::string KRTAdManager::GetAdParamString(const std::string& argKey, const std::string& argDefault) {
    return ReadAdParamTold(argKey, argDefault, [](std::string argText) { return argText; });
}

int KRTAdManager::GetAdParamInt(const std::string& argKey, int argDefault) {
    return adParamsProvider ? adParamsProvider->GetInt(argKey, argDefault) : argDefault;
}

int KRTAdManager::GetAdParamInt(const std::string& argKey, int argDefault, int argLowest, int argHighest) {
    return ReadAdParamTold(argKey, "", [&](const std::string& argText) {
        return Ranges::ReadTextInRange<int>(argKey, argText, argDefault, argLowest, argHighest);
    });
}

bool KRTAdManager::GetAdParamBool(const std::string& argKey, bool argDefault) {
    return adParamsProvider ? adParamsProvider->GetBool(argKey, argDefault) : argDefault;
}

std::vector<std::string> KRTAdManager::GetAdParamArray(const std::string& argKey) {
    return adParamsProvider ? adParamsProvider->GetArray(argKey) : std::vector<std::string>();
}

// Gives a reference in either case, so callers need no null test of their own. Code that must know
// whether the library is there asks controller() instead.
IPivora2Client& KRTAdManager::library() const {
    static InactiveClient inactive;
    return adController ? adController->client() : inactive;
}

void KRTAdManager::ShowBannerAd(BannerAdPosition argPosition) {
    if (AreAdsEnabled() && KRTUtil::IsInternetAvailable()) {
        // The cast carries only the number over, so BannerAdPosition has to keep the order of
        // QNBannerAdPosition: TopLeft is 0, BottomRight 6.
        library().showBanner(static_cast<QNBannerAdPosition>(argPosition));
    }
}

void KRTAdManager::DismissBannerAd() {
    library().clearBanner();
}

int KRTAdManager::GetBannerAdHeight() const {
    return GetBannerAdHeight(appDelegate && appDelegate->IsRunningOnTablet());
}

void KRTAdManager::HandleInternalBannerAdClicked(const KRTInternalBannerAdDefinition& argDefinition) {
    onLogBannerClicked.Trigger(argDefinition);
}

void KRTAdManager::OnBannerAdReady() {
    receivedBannerAd = true;
    onBannerAdReady.Trigger();
}

// The library hears only a yes. A no is kept in demoAdsEnabled and saved, and StartLibrary then
// leaves the permission out.
void KRTAdManager::EnableDemographicAds(bool argEnabled) {
    demoAdsEnabled = argEnabled;
    if (argEnabled) {
        library().allowDemographicAds();
    }
}

void KRTAdManager::SetAdAudioEnabled(bool argEnabled) {
    library().setSound(argEnabled);
}

void KRTAdManager::SetCCPAOptOutStatus(bool argUserOptedOut) {
    if (KRTUserDataRightsFlagHandler::instance()->isCCPA()) {
        argUserOptedOut ? library().optOutCCPA() : library().optInCCPA();
    }
}

int KRTAdManager::GetTrackingAuthorizationStatus() {
    return Pivora::getTrackingAuthorizationStatus();
}

void KRTAdManager::ShowTrackingPopup() {
    Pivora::showTrackingPopup();
}

void KRTAdManager::OnTrackingPopupComplete() {
    onTrackingPopupCompleteCB.Answer();
}

std::string KRTAdManager::GetQNVID() {
    if (cachedQNVID.empty()) {
        TryCacheQNVID();
    }
    return cachedQNVID;
}

// Asks once and, while the id is unknown, plans the next try. Each wait adds 1 to the count: with
// the tenth wait it stands at 10, and the next empty answer ends the round with the empty text and
// sets the count back to 0, so a later GetQNVID can begin a new round. A GetQNVID during a wait
// asks at once but starts no second timer.
void KRTAdManager::TryCacheQNVID() {
    cachedQNVID = Pivora::getQNVGlobalID();
    if (!cachedQNVID.empty()) {
        // GetQNVID may find the id while a timer is still pending, and that timer asks again; the
        // flag keeps the id from being announced twice.
        if (!std::exchange(hasCachedQNVID, true)) {
            onQNVIDCached.Trigger(cachedQNVID);
        }
    } else if (qnvIDCacheTimeAccumulated >= qnvIDCacheMaxTime) {
        qnvIDCacheTimeAccumulated = 0;
        onQNVIDCached.Trigger(cachedQNVID);
    } else if (!std::exchange(isQNVIDRetryPending, true)) {
        qnvIDCacheTimeAccumulated += qnvIDCacheTimerInterval;
        KRTCountdownTimer::StartNew(qnvIDCacheTimerInterval, Bind(this, [this] {
                                        isQNVIDRetryPending = false;
                                        TryCacheQNVID();
                                    }));
    }
}

std::string KRTAdManager::GetPivoraVersion() const {
    return adController ? adController->getVersion() : std::string();
}

std::string KRTAdManager::GetCachedAdInfo() const {
    return library().getCachedAdInfo();
}

std::string KRTAdManager::GetLastAdNets() const {
    return library().getLastAdNets();
}

std::string KRTAdManager::GetLastDisplayAdNetworkName() const {
    return library().getLastDisplayAdNetworkName();
}

std::string KRTAdManager::GetDemographicGender() {
    // Nothing is cached before the parameters arrive, so a later call asks again. After that the
    // first answer stays, even an empty one.
    if (!cachedPivoraGender && adParamsReceived()) {
        cachedPivoraGender = library().getGender();
    }
    return cachedPivoraGender.value_or("");
}

std::string KRTAdManager::GetDemographicAgeRange() {
    if (!cachedPivoraAge && adParamsReceived()) {
        cachedPivoraAge = library().getAgeRange();
    }
    return cachedPivoraAge.value_or("");
}

// An override holds for later calls until it is set to an empty text.
std::string KRTAdManager::lastRewardedAdNetwork() const {
    return rewardedAdNetworkOverride.empty() ? library().getLastRewardedAdNetworkName() : rewardedAdNetworkOverride;
}

std::string KRTAdManager::lastRewardedAdSource() const {
    return rewardedAdSourceOverride.empty() ? library().getLastRewardedAdSourceName() : rewardedAdSourceOverride;
}

std::vector<KRTDynamicKeyValuePair<std::string, Json>> KRTAdManager::GetAdMetaData() {
    return {{"Pivora Version", [] { return instance() ? instance()->GetPivoraVersion() : "N/A"; }},
            {"Last Ad Networks", [] { return instance() ? instance()->GetLastAdNets() : "N/A"; }}};
}

void KRTAdManager::OnLogAdData(const AdDataEventArgs& argData) {
    if (const auto event = ParseAdData(argData.json)) {
        onLogAdData.Trigger(*event);
    } else {
        KRTLogger::LogError("Failed to log Ad Data!");
    }
}

void KRTAdManager::OnCrashData(const AdCrashDataEventArgs& argData) {
    if (!argData.key.empty()) {
        appDelegate->LogAdCrashData(argData);
        onLogCrashData.Trigger(argData);
    }
}

void KRTAdManager::OnLogEvent(const EventEventArgs& argEvent) {
    if (argEvent.eventName == "AdImp") {
        onLogEventData.Trigger(argEvent);
    }
}

void KRTAdManager::OnAdClick(const AdClickEventArgs& argClick) {
    // A standard exception from a listener is logged here and does not reach the main-thread job
    // that made the call.
    try {
        onLogAdClick.Trigger(argClick);
    } catch (const std::exception& exception) {
        KRTLogger::LogException(exception);
    }
}

void KRTAdManager::LoadMyData(KRTIStorageReader& argReader) {
    lastDayAdsShown = argReader.GetDateTime(LAST_DAY_AD_SHOWN_KEY, DateTime());
    adsShownToday = argReader.GetInt(ADS_SHOWN_TODAY_KEY, 0, 0, Ranges::MOST_COUNT);
    // Has to follow both reads: a count of 6 saved yesterday becomes 0 here, while one saved today
    // stays. Placed before the read of the count, the reset would be overwritten by the old
    // number.
    CheckIfDateRolledOver();
    adsShownLifetime = argReader.GetInt(ADS_SHOWN_LIFETIME_KEY, 0, 0, Ranges::MOST_COUNT);
    demoAdsEnabled = argReader.GetBool(DEMO_ADS_ENABLED_KEY, true);
    // Seconds, at most a day, so that a pause after a rewarded video always comes to an end.
    minAdTimeAfterRV = argReader.GetInt(MIN_AD_TIME_AFTER_RV_KEY, minAdTimeAfterRV, 0, 24 * 60 * 60);
    // Without a saved time the least one stands in, so the last reward seems to lie far in the
    // past.
    lastTimeRVRewarded = argReader.GetDateTime(LAST_TIME_REWARDED_KEY, DateTime::MinValue());
}

void KRTAdManager::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetDateTime(LAST_DAY_AD_SHOWN_KEY, lastDayAdsShown);
    argWriter.SetInt(ADS_SHOWN_TODAY_KEY, static_cast<int>(adsShownToday));
    argWriter.SetInt(ADS_SHOWN_LIFETIME_KEY, adsShownLifetime);
    argWriter.SetBool(DEMO_ADS_ENABLED_KEY, demoAdsEnabled);
    argWriter.SetInt(MIN_AD_TIME_AFTER_RV_KEY, minAdTimeAfterRV);
    argWriter.SetDateTime(LAST_TIME_REWARDED_KEY, lastTimeRVRewarded);
}
