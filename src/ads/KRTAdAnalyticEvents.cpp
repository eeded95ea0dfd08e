/*
 * Gathers the texts that go with a report of ad trouble and copies them into the parameters of two
 * analytics services. An event collects its texts when it is constructed, through GetAdMetaData or
 * GetLastAdMetaData, and the two Fill methods later only copy them, so the report describes the
 * moment of construction. The exception is last_3_networks, which is read when the parameters are
 * filled in.
 */
#include "ads/KRTAdAnalyticEvents.h"

#include "ads/library/Pivora.h"
#include "core/device/KRTUtilDevice.h"

namespace KRTAdAnalyticEvents {
namespace {

using AdType = KRTAdManager::AdType;

KRTTextParams WithCircumstances(KRTTextParams argParams, AdType argType) {
    argParams["display_type"] = EnumName(argType);
    argParams["connectionType"] = GetConnectionType();
    return argParams;
}

}  // namespace

std::string GetConnectionType() {
    return KRTUtil::IsInternetAvailable() ? "wireless" : "notreachable";
}

KRTTextParams GetAdMetaData(AdType argType) {
    const auto ads = KRTAdManager::instance();
    KRTTextParams params;
    if (Pivora* library = ads->controller(); library && argType == AdType::Rewarded) {
        // The house video does not come from the library, whose own names would not describe it,
        // so one fixed name goes into both entries.
        const bool isHouseVideo = ads->isInternalAdShowing();
        params["AdNet"] =
            isHouseVideo ? KRTAdManager::INTERNAL_RV_TIER : library->client().getLastRewardedAdNetworkName();
        params["AdSource"] =
            isHouseVideo ? KRTAdManager::INTERNAL_RV_TIER : library->client().getLastRewardedAdSourceName();
    } else if (library && argType == AdType::Interstitial) {
        params["AdNet"] = ads->GetLastDisplayAdNetworkName();
    }
    return WithCircumstances(std::move(params), argType);
}

KRTTextParams GetLastAdMetaData(AdType argType) {
    const auto ads = KRTAdManager::instance();
    KRTTextParams params;
    if (ads->controller()) {
        params["last_display_network"] = ads->GetLastDisplayAdNetworkName();
    }
    // Asked for even without a controller, since a name set through setLastRewardedAdNetwork or
    // setLastRewardedAdSource wins over the library's.
    params["LastRewardedAdNetworkName"] = ads->lastRewardedAdNetwork();
    params["LastRewardedAdSourceName"] = ads->lastRewardedAdSource();
    return WithCircumstances(std::move(params), argType);
}

void AdTroubleEvent::FillFlurryParameters(KRTTextParams& argParams) const {
    argParams.insert(metaData.begin(), metaData.end());
}

void AdTroubleEvent::FillTreasureDataParams(KRTTypedParams& argParams) const {
    KRTFlurryTdEventBase::FillTreasureDataParams(argParams);
    for (const auto& [key, value] : metaData) {
        argParams[key] = value;
    }
    if (const auto ads = KRTAdManager::instance(); ads->controller()) {
        argParams["last_3_networks"] = ads->GetLastAdNets();
    }
}

}  // namespace KRTAdAnalyticEvents
