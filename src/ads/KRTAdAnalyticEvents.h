#pragma once

#include "ads/KRTAdManager.h"
#include "services/analytics/KRTAnalyticsEvents.h"

/// The events that report an ad that went wrong.
namespace KRTAdAnalyticEvents {

/// "notreachable" or "wireless": a desktop has no mobile network.
std::string GetConnectionType();
/// About the ad being requested, and about the ads before it.
KRTTextParams GetAdMetaData(KRTAdManager::AdType argType);
KRTTextParams GetLastAdMetaData(KRTAdManager::AdType argType);

class AdTroubleEvent : public KRTFlurryTdEventBase {
public:
    void FillFlurryParameters(KRTTextParams& argParams) const override;
    void FillTreasureDataParams(KRTTypedParams& argParams) const override;

protected:
    AdTroubleEvent(const std::string& argName, KRTTextParams argMetaData)
        : KRTFlurryTdEventBase(argName), metaData(std::move(argMetaData)) {}

private:
    KRTTextParams metaData;
};

/// The loading screen timed out and the library shows no ad.
class AdTimeoutPossibleEvent : public AdTroubleEvent {
public:
    explicit AdTimeoutPossibleEvent(KRTAdManager::AdType argType)
        : AdTroubleEvent("AdTimeoutPossible", GetAdMetaData(argType)) {}
};

/// An ad is requested although the one before never reported its end.
class AdRetryAfterPriorIncompleteEvent : public AdTroubleEvent {
public:
    explicit AdRetryAfterPriorIncompleteEvent(KRTAdManager::AdType argType)
        : AdTroubleEvent("AdRetryAfterPriorIncomplete", GetLastAdMetaData(argType)) {}
};

}  // namespace KRTAdAnalyticEvents
