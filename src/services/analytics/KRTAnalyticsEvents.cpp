/*
 * Renders typed parameter values as text and gives Treasure Data events their common columns.
 */
#include "services/analytics/KRTAnalyticsEvents.h"

#include "platform/base/Format.h"
#include "services/analytics/KRTAnalyticsManager.h"

std::string KRTParamToText(const Json& argValue) {
    // Booleans are handled apart so that true reads "True".
    if (argValue.isBool()) {
        return ToText(argValue.AsBool());
    }
    return argValue.isString() || argValue.isNull() ? argValue.StringOr() : argValue.ToString();
}

void KRTTreasureDataEventBase::FillTreasureDataParams(KRTTypedParams& argParams) const {
    KRTAnalyticsManager::instance()->PopulateAllTreasureDataParameters(argParams);
}
