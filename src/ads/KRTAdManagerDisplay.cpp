/*
 * Runs the display of one ad at a time, from the request to its end. The protected DisplayAd puts
 * up the loading screen, calls the display method it was given and, if that starts an ad, counts
 * it and keeps the callbacks for later. The end can come from the library's dismissal, the loading
 * screen's time-out or CheckCancelAdShowing, and all three meet in OnAdNoLongerShowing. The state
 * in showingAd and lastTimeAdShown decides whether a further request is refused or taken as a
 * retry.
 */
#include "ads/KRTAdAnalyticEvents.h"
#include "ads/KRTAdManager.h"
#include "ads/library/IPivora2Client.h"
#include "core/logging/KRTLogger.h"
#include "core/time/KRTDateTime.h"
#include "core/timers/KRTTimer.h"
#include "platform/assets/Resources.h"
#include "services/analytics/KRTAnalyticsManager.h"

void KRTAdManager::CreateAdLoadingScreen() {
    if (const auto screen = Resources::Load<Template<>>("UI_Ad_Loading/KRT_UI_Ad_Loading")) {
        adLoadingScreen = screen->Instantiate();
        HideAdLoadingScreen();
    }
}

bool KRTAdManager::DisplayAd(Action argOnAdShowStarted, Action argOnAdFinishedDisplaying, Action argOnNoAdShown) {
    BeginRequest(AdType::Interstitial);
    return DisplayAd(IfAdsEnabled([this] { return library().displayAd(); }), argOnAdShowStarted,
                     argOnAdFinishedDisplaying, argOnNoAdShown, {});
}

void KRTAdManager::BeginRequest(AdType argType) {
    currentDisplayAdType = argType;
    // A flag left over from a video would keep OnAdNoLongerShowing from ending the new ad.
    isRewardProcessing = false;
}

bool KRTAdManager::DisplayAd(Callback<bool()> argAdDisplayMethod, Action argOnAdShowStarted,
                             Action argOnAdFinishedDisplaying, Action argOnNoAdShown,
                             Callback<void(bool)> argOnAdRewarded) {
    // With the limit at 7 seconds, a request 5 seconds after the last start is refused, while one
    // at 8 seconds is logged and goes ahead.
    if (IsRetryAfterPriorIncompleteAd()) {
        KRTAnalyticsManager::Log<KRTAdAnalyticEvents::AdRetryAfterPriorIncompleteEvent>(currentDisplayAdType);
    } else if (showingAd) {
        argOnNoAdShown();
        return false;
    }

    if (argAdDisplayMethod) {
        StartAdLoadingScreenAndTimers();
    }
    showingAd = argAdDisplayMethod();
    if (!showingAd) {
        StopAdLoadingScreenAndTimers();
        argOnNoAdShown();
        return false;
    }

    lastTimeAdShown = KRTDateTime::UtcNow();
    // Comes before the counting, so that the first ad of a new day makes adsShownToday 1 and not
    // yesterday's 6 plus one.
    CheckIfDateRolledOver();
    ++adsShownInSession;
    ++adsShownToday;
    ++adsShownLifetime;
    // Both callbacks are stored before argOnAdShowStarted runs, so that an end reported from
    // inside it finds them.
    onAdFinishedDisplaying = std::move(argOnAdFinishedDisplaying);
    onAdRewarded = std::move(argOnAdRewarded);
    argOnAdShowStarted();
    if (currentDisplayAdType == AdType::Interstitial) {
        OnAdImpressionMade();
    }
    return true;
}

void KRTAdManager::CheckIfDateRolledOver() {
    if (const DateTime today = KRTDateTime::Today(); lastDayAdsShown.date() != today) {
        adsShownToday = 0;
        lastDayAdsShown = today;
    }
}

double KRTAdManager::SecondsSinceLastAdShown() const {
    return (KRTDateTime::UtcNow() - lastTimeAdShown).totalSeconds();
}

bool KRTAdManager::IsRetryAfterPriorIncompleteAd() const {
    return showingAd && SecondsSinceLastAdShown() > loadingScreenMaxDurationSeconds;
}

bool KRTAdManager::ShouldIgnoreInputBelowAd() const {
    return showingAd && SecondsSinceLastAdShown() < loadingScreenMaxDurationSeconds;
}

void KRTAdManager::CheckCancelAdShowing() {
    // With no ad showing this test passes too, and OnAdNoLongerShowing then does nothing.
    if (!ShouldIgnoreInputBelowAd()) {
        OnAdNoLongerShowing();
    }
}

void KRTAdManager::StartAdLoadingScreenAndTimers() {
    // A countdown left from an earlier ad could otherwise end the new one.
    StopAdLoadingScreenAndTimers();
    if (adLoadingScreen) {
        adLoadingScreen->SetActive(true);
    } else {
        KRTLogger::LogException(std::logic_error("SHOULD NEVER OCCUR: AD LOADING SCREEN IS MISSING!"));
    }
    hideLoadingScreenTimer = KRTCountdownTimer::StartNew(static_cast<float>(loadingScreenMaxDurationSeconds),
                                                         Bind(this, &KRTAdManager::OnLoadingScreenTimedOut));
}

void KRTAdManager::StopAdLoadingScreenAndTimers() {
    if (const auto timer = std::exchange(hideLoadingScreenTimer, nullptr)) {
        timer->Stop();
    }
    HideAdLoadingScreen();
}

void KRTAdManager::HideAdLoadingScreen() {
    if (adLoadingScreen) {
        adLoadingScreen->SetActive(false);
    }
}

void KRTAdManager::OnLoadingScreenTimedOut() {
    HideAdLoadingScreen();
    // An ad that is on screen ends through its own report.
    if (!internalAdShowing && !library().isAdDisplaying()) {
        KRTAnalyticsManager::Log<KRTAdAnalyticEvents::AdTimeoutPossibleEvent>(currentDisplayAdType);
        OnAdNoLongerShowing();
    }
}

void KRTAdManager::OnAdDismissed() {
    OnAdNoLongerShowing();
}

void KRTAdManager::OnAdRewarded(const AdRewardEventArgs& argReward) {
    CallOnAdRewardedCB(ShouldRewardUser(argReward));
}

// The flags are cleared before the callback runs, so the callback may ask for the next ad without
// being refused, and a second report of the same end does nothing. While isRewardProcessing is
// set, the display stays as it is.
void KRTAdManager::OnAdNoLongerShowing() {
    if (showingAd && !isRewardProcessing) {
        showingAd = false;
        internalAdShowing = false;
        StopAdLoadingScreenAndTimers();
        CallOnAdFinishedDisplayingCB();
    }
}
