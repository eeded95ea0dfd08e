#pragma once

#include <memory>

#include "core/singletons/KRTTimeVals.h"
#include "services/analytics/KRTAnalyticsEvents.h"

/// Passes events on to one analytics service.
class KRTIAnalyticsProvider {
public:
    virtual ~KRTIAnalyticsProvider() = default;

    /// Ignores an event that lacks this service's interface. False only for one of its kind that it refused, as a row
    /// that could not be stored: one it takes, or holds to send later, or has no use for, is true.
    virtual bool LogEventIfSupported(const std::shared_ptr<const KRTIAnalyticsEvent>& argEvent) = 0;
    virtual void DoUpdate(KRTTimeVals) {}
    /// Adds the id under which the service knows the player, if it has one.
    virtual void RegisterUserIdentifiers(KRTTextParams& /*argIdentifiers*/) {}
};
