#pragma once

#include <deque>

#include "core/storage/KRTISaveable.h"
#include "services/analytics/KRTIAnalyticsProvider.h"

/// Tells the attribution service, once, that the player's cross-app id is set.
class AppsFlyerQNIDEvent : public KRTAppsFlyerEventBase {
public:
    static constexpr const char* EVENT_NAME = "QNID_Set";

    AppsFlyerQNIDEvent() : KRTAppsFlyerEventBase(EVENT_NAME) {}
};

using AppsFlyerDailyEvent = KRTAppsFlyerEventBase;

/// Serves the attribution service. Its SDK starts late, and events wait until it has, and has been given the player's
/// id.
class KRTAppsFlyerProvider : public Object, public KRTIAnalyticsProvider, public KRTISaveable {
public:
    static constexpr const char* APPSFLYER_QNID_EVENT_SENT_KEY = "QNID_Sent_Key";
    static constexpr float appsFlyerSDKStartDelay = 7;
    inline static Static<bool> debugLogEvents{false};

    /// Reports ready when the SDK starts. Without a key, or when disabled, it does so at once and sends nothing.
    KRTAppsFlyerProvider(const std::string& argApiKey, int argMinTimeBetweenSessions, Action argOnInitialized);

    void StartSDK(const std::string& argApiKey, int argMinTimeBetweenSessions, const Action& argOnInitialized);
    void SetAppsFlyerCustomerUserId(const std::string& argId);
    void LogAppsFlyerOneTimeEventForQNID();
    bool FireDailyEvent(const std::string& argName);
    /// Empty until the SDK has started, and once it is disabled.
    std::string GetAppsFlyerId() const;
    /// Final for this run.
    void DisableAnalytics();

    bool LogEventIfSupported(const std::shared_ptr<const KRTIAnalyticsEvent>& argEvent) override;
    void RegisterUserIdentifiers(KRTTextParams& argIdentifiers) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    // The SDK's conversion-data listener.
    void onConversionDataSuccess(const std::string& argData);
    void onConversionDataFail(const std::string& argError);
    void onAppOpenAttribution(const std::string& argData);
    void onAppOpenAttributionFailure(const std::string& argError);

private:
    void Send(const KRTIAppsFlyerEvent& argEvent);
    void SendQueuedEvents();
    bool canSend() const { return isInitialized && isUserIdSet && !*providerDisabled; }

    inline static Static<bool> providerDisabled{false};

    bool hasApiKey;
    bool isInitialized = false;
    bool isUserIdSet = false;
    bool appsFlyerQNIDEventSent = false;
    std::deque<std::shared_ptr<const KRTIAppsFlyerEvent>> appsFlyerEventQueue;
    KRTTextParams parameterDictionary;
    std::string deviceId;
};
