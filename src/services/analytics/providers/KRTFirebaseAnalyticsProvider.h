#pragma once

#include <deque>

#include "services/analytics/KRTIAnalyticsProvider.h"

/// Serves the analytics suite's event log. Events wait until the suite is usable.
class KRTFirebaseAnalyticsProvider : public Object, public KRTIAnalyticsProvider {
public:
    using FirebaseAnalyticsDailyEvent = KRTFirebaseAnalyticsEventBase;

    inline static Static<bool> debugLogEvents{false};

    KRTFirebaseAnalyticsProvider();

    /// Switches collection off for the rest of the run.
    static void DisableAnalytics();

    void OnFirebaseInitialized();
    /// Answers with the empty text when the request fails.
    void GetInstanceIdAsync(Callback<void(const std::string&)> argCallback);
    void SendQueuedEvents();
    bool FireDailyEvent(const std::string& argName);

    bool LogEventIfSupported(const std::shared_ptr<const KRTIAnalyticsEvent>& argEvent) override;
    void RegisterUserIdentifiers(KRTTextParams& argIdentifiers) override;

private:
    inline static Static<bool> providerDisabled{false};

    std::deque<std::shared_ptr<const KRTIFirebaseAnalyticsEvent>> firebaseAnalyticsEventQueue;
    std::string instanceId;
    KRTTextParams parameterDictionary;
};
