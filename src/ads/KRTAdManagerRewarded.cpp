/*
 * Runs rewarded videos from the request to the outcome. Tiers named by the library are activated
 * once each, and a request tries them in that order before it falls back to the internal ad. The
 * video that started is kept in runningVideo, which the click and outcome handlers read later; the
 * outcome handler empties it. The steps go to an optional event handler together with the
 * parameters of the request.
 */
#include "ads/KRTAdManager.h"
#include "ads/library/IPivora2Client.h"
#include "core/logging/KRTLogger.h"
#include "core/time/KRTDateTime.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "ui/views/KRTUIManager.h"

namespace {

using Handler = KRTIRewardedAdEventHandler;

constexpr double MIN_SECONDS_BETWEEN_VIDEO_REQUESTS = 1;

}  // namespace

// A null handler turns the reports off, since the code that reports tests for it first.
void KRTAdManager::SetAdEventHandler(std::shared_ptr<Handler> argHandler) {
    rewardedAdEventHandler = std::move(argHandler);
}

bool KRTAdManager::IsRewardedAdAvailable() const {
    return AreAdsEnabled() && library().isRewardedAdAvailable();
}

// Expects an object such as {"arraydata":["a","b"]}, which activates a and then b. An arraydata
// value that is not an array is passed over without a log entry. Tiers activated before a
// JsonError stay active.
void KRTAdManager::ActivateRewardedAds() {
    if (!adController) {
        return;
    }
    const std::string json = library().getRewardTierNames();
    if (json.empty()) {
        KRTLogger::LogErrorFormat("[Rewarded Video] No rewarded video tiers were activated. JSON from PV2: {0}", json);
        return;
    }
    try {
        if (const Json tiers = Json::Parse(json).AsObject().at("arraydata"); tiers.isArray()) {
            for (const Json& tier : tiers.AsArray()) {
                ActivateRewardedAdTier(tier.AsString());
            }
        }
    } catch (const JsonError& error) {
        KRTLogger::LogErrorFormat(
            "[Rewarded Video] Failed to activate rewarded video tiers for {0} with exception: {1}.", json, error);
    }
}

// The list serves both as the record that keeps a repeated name from being activated twice and as
// the order in which DisplayRewardedVideo tries the tiers.
void KRTAdManager::ActivateRewardedAdTier(const std::string& argTierName) {
    if (adController && std::ranges::count(activatedRewardedTiers, argTierName) == 0) {
        library().activateRewardedAdWithTierName(argTierName);
        activatedRewardedTiers.push_back(argTierName);
    }
}

bool KRTAdManager::DisplayedIncentivizedAd(Action argOnAdShowStarted, Action argOnAdFinishedDisplaying,
                                           Action argOnNoAdShown) {
    BeginRequest(AdType::Rewarded);
    const auto onStarted = [&] {
        // Without a running video, HandleVideoOutcome returns at once, so an outcome that arrives
        // during this ad cannot pay an earlier video.
        runningVideo.reset();
        argOnAdShowStarted();
    };
    return DisplayAd(IfAdsEnabled([this] { return library().displayRewardedAd(); }), onStarted,
                     argOnAdFinishedDisplaying, argOnNoAdShown, {});
}

bool KRTAdManager::DisplayRewardedVideo(Action argOnAdShowStarted, Action argOnAdRewarded, Action argOnAdSkipped,
                                        Action argOnNoAdShown, std::shared_ptr<KRTIAdEventParams> argAdEventParams) {
    // A calendar that was set back must not lock videos out until it catches up.
    const DateTime now = KRTDateTime::UtcNow();
    // The absolute difference counts: a clock set back by an hour gives 3600 and passes, while 0.4
    // seconds either way is refused. A refusal calls none of the callbacks, not even
    // argOnNoAdShown.
    if (std::abs((now - lastTimeRVRequested).totalSeconds()) < MIN_SECONDS_BETWEEN_VIDEO_REQUESTS) {
        return false;
    }
    // Refused requests do not get here, so quick repeated taps do not prolong the wait.
    lastTimeRVRequested = now;
    BeginRequest(AdType::Rewarded);
    // The caller may pass no parameters. A new object then stands in, because the reports below
    // dereference it.
    const RewardedRequest request{argOnAdRewarded, argOnAdSkipped,
                                  argAdEventParams ? argAdEventParams : std::make_shared<KRTRewardedAdEventParams>()};
    ReportVideoStep(&Handler::OnAdRequested, *request.params);

    const auto tryTier = [&](const std::string& argTier) {
        return TryDisplayVideo([&] { return library().displayRewardedAdWithTierName(argTier); }, argTier, request,
                               argOnAdShowStarted);
    };
    internalAdShowing = false;
    // The search stops at the first tier that displays: if the second of three does, the third is
    // not asked and the internal ad is not tried. With no activated tiers the internal ad is tried
    // straight away.
    if (std::ranges::none_of(activatedRewardedTiers, tryTier)) {
        internalAdShowing = TryDisplayVideo([&] { return library().displayInternalRewardedAd(); }, INTERNAL_RV_TIER,
                                            request, argOnAdShowStarted);
        if (!internalAdShowing) {
            HandleNoVideo(argOnNoAdShown, *request.params);
            return false;
        }
    }
    isRewardProcessing = true;
    return true;
}

bool KRTAdManager::TryDisplayVideo(Callback<bool()> argDisplayMethod, const std::string& argTierName,
                                   const RewardedRequest& argRequest, const Action& argOnAdShowStarted) {
    const auto onStarted = [&] {
        // This drops an earlier video that never reported, so that one outcome cannot pay both.
        runningVideo = argRequest;
        argOnAdShowStarted();
        // The tier is added only once its video has started, so tiers that were tried and failed
        // leave no trace in the parameters.
        argRequest.params->Add(KRTRewardedAdEventKeys::Parameters::TIER, argTierName);
        ReportVideoStep(&Handler::OnAdStarted, *argRequest.params);
    };
    // This holds its own share of the parameters, so they stay alive even if the video finishes
    // after the request object is gone.
    const auto onFinished = [this, params = argRequest.params] { ReportVideoStep(&Handler::OnAdCompleted, *params); };
    return DisplayAd(IfAdsEnabled(std::move(argDisplayMethod)), onStarted, onFinished, {}, {});
}

// The caller's callback replaces the standard message, so the player gets one or the other. For
// tiers a and b the handler receives "Tiers: a, b failed."; the internal ad is not listed.
void KRTAdManager::HandleNoVideo(const Action& argOnNoAdShown, const KRTIAdEventParams& argParams) {
    argOnNoAdShown ? argOnNoAdShown() : KRTUIManager::instance()->ShowAdNotAvailableMessage();
    if (rewardedAdEventHandler) {
        rewardedAdEventHandler->OnAdFailed("Tiers: " + Strings::Join(activatedRewardedTiers, ", ") + " failed.",
                                           argParams);
    }
}

void KRTAdManager::HandleVideoOutcome(const AdRewardEventArgs& argReward) {
    // The video is taken out before any callback runs, so a second outcome for it ends at the test
    // below and cannot pay twice.
    const auto video = std::exchange(runningVideo, std::nullopt);
    if (!video) {
        return;
    }
    // Whatever the game's callbacks throw, the display has to end.
    Log::Guarded([&] {
        if (ShouldRewardUser(argReward)) {
            video->onRewarded();
            ReportVideoStep(&Handler::OnAdRewarded, *video->params);
        } else {
            video->onSkipped ? video->onSkipped() : KRTUIManager::instance()->ShowNoSkippingAdMessage();
            ReportVideoStep(&Handler::OnAdSkipped, *video->params);
        }
    });
    isRewardProcessing = false;
    OnAdNoLongerShowing();
}

void KRTAdManager::HandleVideoClicked(const AdClickEventArgs& argClick) {
    if (runningVideo) {
        // These are the request's own parameters, so a later rewarded or skipped report carries
        // the click's values too.
        KRTIAdEventParams& params = *runningVideo->params;
        params.Add("AdSource", argClick.adSource);
        params.Add("AdNet", argClick.adNet);
        params.Add("Placement", argClick.placement);
        ReportVideoStep(&Handler::OnAdClicked, params);
    }
}

// The step is passed as a pointer to a handler method, which lets all these reports share a single
// null test.
void KRTAdManager::ReportVideoStep(void (Handler::*argStep)(const KRTIAdEventParams&),
                                   const KRTIAdEventParams& argParams) const {
    if (rewardedAdEventHandler) {
        (*rewardedAdEventHandler.*argStep)(argParams);
    }
}
