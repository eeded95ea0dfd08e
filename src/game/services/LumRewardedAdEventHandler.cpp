/*
 * Turns each callback of a rewarded video into an analytics event of its own type. The callbacks
 * all take their values from GetAdParams, so a subclass that overrides it changes every event at
 * once.
 */
#include "game/services/LumRewardedAdEventHandler.h"

#include "game/analytics/LumRewardedVideoEvents.h"
#include "game/services/LumAdManager.h"
#include "services/analytics/KRTAnalyticsManager.h"

namespace Lumara {

JsonObject LumRewardedAdEventHandler::GetAdParams(const KRTIAdEventParams& argParams) const {
    JsonObject values = argParams.ToDictionary();
    // This is the count at the moment of the event, so events of one video can differ if the
    // counter rises between them. The ad manager must exist by then.
    values[KRTRewardedAdEventKeys::Parameters::WATCHED] = LumAdManager::gameInstance()->videosWatchedInCurrentGame;
    return values;
}

void LumRewardedAdEventHandler::OnAdRequested(const KRTIAdEventParams& argParams) {
    KRTAnalyticsManager::Log<LumAnalyticsEvents::RVRequested>(GetAdParams(argParams));
}

void LumRewardedAdEventHandler::OnAdStarted(const KRTIAdEventParams& argParams) {
    KRTAnalyticsManager::Log<LumAnalyticsEvents::RVStarted>(GetAdParams(argParams));
}

void LumRewardedAdEventHandler::OnAdCompleted(const KRTIAdEventParams& argParams) {
    KRTAnalyticsManager::Log<LumAnalyticsEvents::RVCompleted>(GetAdParams(argParams));
}

void LumRewardedAdEventHandler::OnAdRewarded(const KRTIAdEventParams& argParams) {
    KRTAnalyticsManager::Log<LumAnalyticsEvents::RVRewarded>(GetAdParams(argParams));
}

void LumRewardedAdEventHandler::OnAdSkipped(const KRTIAdEventParams& argParams) {
    KRTAnalyticsManager::Log<LumAnalyticsEvents::RVSkipped>(GetAdParams(argParams));
}

void LumRewardedAdEventHandler::OnAdClicked(const KRTIAdEventParams& argParams) {
    KRTAnalyticsManager::Log<LumAnalyticsEvents::RVClicked>(GetAdParams(argParams));
}

void LumRewardedAdEventHandler::OnAdFailed(const std::string& argErrorMessage, const KRTIAdEventParams& argParams) {
    JsonObject values = GetAdParams(argParams);
    // Set after the shared values are gathered, so the message replaces a reason that they might
    // already hold.
    values[KRTRewardedAdEventKeys::Parameters::FAILED_REASON] = argErrorMessage;
    KRTAnalyticsManager::Log<LumAnalyticsEvents::RVFailed>(std::move(values));
}

}  // namespace Lumara
