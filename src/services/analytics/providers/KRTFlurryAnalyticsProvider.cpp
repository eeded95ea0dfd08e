#include "services/analytics/providers/KRTFlurryAnalyticsProvider.h"

#include "core/logging/KRTLogger.h"

KRTFlurryAnalyticsProvider::KRTFlurryAnalyticsProvider(const std::string& argPlatformApiKey) {
    SessionAnalyticsSdk::BuildSession(argPlatformApiKey);
}

bool KRTFlurryAnalyticsProvider::LogEventIfSupported(const std::shared_ptr<const KRTIAnalyticsEvent>& argEvent) {
    const auto* event = dynamic_cast<const KRTIFlurryEvent*>(argEvent.get());
    if (!event) {
        return true;
    }
    eventParameters.clear();
    event->FillFlurryParameters(eventParameters);
    if (eventParameters.size() > MAX_PARAMETERS) {
        KRTLogger::LogErrorFormat("[AnalyticsFlurry] Flurry event: {0} has too many parameters: {1}. Dropping excess!",
                                  event->flurryEventName(), eventParameters.size());
        eventParameters.erase(eventParameters.begin(), eventParameters.end() - MAX_PARAMETERS);
    }
    // What the service does not take now, its queue holds.
    LogEventForPlatform(event->flurryEventName(), eventParameters);
    return true;
}
