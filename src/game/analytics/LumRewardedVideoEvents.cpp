/*
 * Writes each ad value for two services: a key "x" becomes the column "parameter_x" for Treasure
 * Data and stays "x", always as text, for Flurry.
 */
#include "game/analytics/LumRewardedVideoEvents.h"

namespace Lumara::LumAnalyticsEvents {

void RVEvent::FillTreasureDataParams(KRTTypedParams& argParams) const {
    KRTFlurryTdEventBase::FillTreasureDataParams(argParams);
    for (const auto& [key, value] : adEventParams) {
        argParams["parameter_" + key] = ToColumnValue(value);
    }
}

void RVEvent::FillFlurryParameters(KRTTextParams& argParams) const {
    for (const auto& [key, value] : adEventParams) {
        argParams[key] = KRTParamToText(value);
    }
}

}  // namespace Lumara::LumAnalyticsEvents
