#pragma once

#include "services/analytics/KRTIAnalyticsProvider.h"
#include "services/analytics/providers/FlurryEventQueue.h"

/// Serves the session-analytics service, which takes at most ten parameters an event.
class KRTFlurryAnalyticsProvider : public KRTIAnalyticsProvider {
public:
    static constexpr size_t MAX_QUEUE_FLURRY_EVENTS = 100;
    static constexpr size_t MAX_PARAMETERS = 10;
    inline static Static<bool> debugLogEvents{false};

    explicit KRTFlurryAnalyticsProvider(const std::string& argPlatformApiKey);

    bool IsSessionActive() const { return SessionAnalyticsSdk::isSessionActive(); }
    SessionAnalyticsSdk::RecordStatus LogEventForPlatform(const std::string& argName, const KRTTextParams& argParams) {
        return queue.LogOrHold(argName, argParams);
    }
    void SendQueuedEvents() { queue.SendQueuedEvents(); }

    bool LogEventIfSupported(const std::shared_ptr<const KRTIAnalyticsEvent>& argEvent) override;
    void DoUpdate(KRTTimeVals) override { queue.SendOnceSessionIsActive(); }

private:
    FlurryEventQueue queue{MAX_QUEUE_FLURRY_EVENTS};
    KRTTextParams eventParameters;
};
