#pragma once

#include "services/analytics/WBNConversionValueAnalytics.h"

namespace Lumara {

/// Conversion values with more interstitial milestones. To use them, return one from `CreateConversionAnalytics`.
class LumConversionValueAnalytics : public WBNConversionValueAnalytics {
public:
    LumConversionValueAnalytics() {
        AddValuesToEvent(WBNConversionEventType::InterstitialImpression,
                         {22, 30, 36, 40, 44, 47, 49, 51, 63, 73, 82, 88});
    }
};

}  // namespace Lumara
