#include "services/analytics/providers/KRTAppsFlyerProvider.h"

#include "ads/KRTAdManager.h"
#include "core/app/KRTAppManager.h"
#include "core/timers/KRTTimer.h"
#include "platform/sdk/AttributionSdk.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"

KRTAppsFlyerProvider::KRTAppsFlyerProvider(const std::string& argApiKey, int argMinTimeBetweenSessions,
                                           Action argOnInitialized)
    : hasApiKey(!argApiKey.empty()) {
    if (*providerDisabled || !hasApiKey) {
        argOnInitialized();
        return;
    }
    const auto start = [=, this] {
        if (!*providerDisabled) {
            StartSDK(argApiKey, argMinTimeBetweenSessions, argOnInitialized);
        }
    };
    KRTCountdownTimer::StartNew(appsFlyerSDKStartDelay, Bind(this, start));
}

void KRTAppsFlyerProvider::StartSDK(const std::string& argApiKey, int argMinTimeBetweenSessions,
                                    const Action& argOnInitialized) {
    AttributionSdk::Initialize(argApiKey, KRTAppManager::instance()->GetAppStoreID());
    AttributionSdk::SetSharingFilterForPartners(
        {KRTUserDataRightsFlagHandler::instance()->CCPA_HasUserOptedOut() ? "all" : ""});

    const auto ads = KRTAdManager::instance();
    if (const std::string userId = ads->GetQNVID(); userId.empty() && ads->AreAdsEnabled()) {
        ads->onQNVIDCached += Bind(this, &KRTAppsFlyerProvider::SetAppsFlyerCustomerUserId);
    } else {
        SetAppsFlyerCustomerUserId(userId);
    }

    AttributionSdk::Start();
    AttributionSdk::SetMinTimeBetweenSessions(argMinTimeBetweenSessions);
    deviceId = AttributionSdk::deviceId();
    isInitialized = true;
    argOnInitialized();
    SendQueuedEvents();
}

void KRTAppsFlyerProvider::SetAppsFlyerCustomerUserId(const std::string& argId) {
    isUserIdSet = true;
    if (!argId.empty()) {
        AttributionSdk::SetCustomerUserId(argId);
        LogAppsFlyerOneTimeEventForQNID();
    }
    SendQueuedEvents();
}

void KRTAppsFlyerProvider::LogAppsFlyerOneTimeEventForQNID() {
    if (!std::exchange(appsFlyerQNIDEventSent, true)) {
        LogEventIfSupported(std::make_shared<AppsFlyerQNIDEvent>());
    }
}

bool KRTAppsFlyerProvider::FireDailyEvent(const std::string& argName) {
    LogEventIfSupported(std::make_shared<AppsFlyerDailyEvent>(argName));
    return true;
}

std::string KRTAppsFlyerProvider::GetAppsFlyerId() const {
    return isInitialized && !*providerDisabled ? deviceId : std::string();
}

void KRTAppsFlyerProvider::DisableAnalytics() {
    if (!std::exchange(*providerDisabled, true) && isInitialized && !AttributionSdk::isStopped()) {
        AttributionSdk::Stop();
    }
    appsFlyerEventQueue.clear();
}

bool KRTAppsFlyerProvider::LogEventIfSupported(const std::shared_ptr<const KRTIAnalyticsEvent>& argEvent) {
    auto event = std::dynamic_pointer_cast<const KRTIAppsFlyerEvent>(argEvent);
    if (!event || !hasApiKey || *providerDisabled) {
        return true;
    }
    if (canSend()) {
        Send(*event);
        SendQueuedEvents();
    } else {
        appsFlyerEventQueue.push_back(std::move(event));
    }
    return true;
}

void KRTAppsFlyerProvider::Send(const KRTIAppsFlyerEvent& argEvent) {
    parameterDictionary.clear();
    argEvent.FillAppsFlyerParams(parameterDictionary);
    AttributionSdk::SendEvent(argEvent.appsFlyerEventName(), parameterDictionary);
}

void KRTAppsFlyerProvider::SendQueuedEvents() {
    while (canSend() && !appsFlyerEventQueue.empty()) {
        const auto event = std::move(appsFlyerEventQueue.front());
        appsFlyerEventQueue.pop_front();
        Send(*event);
    }
}

void KRTAppsFlyerProvider::RegisterUserIdentifiers(KRTTextParams& argIdentifiers) {
    if (std::string id = GetAppsFlyerId(); !id.empty()) {
        argIdentifiers["AppsFlyerId"] = std::move(id);
    }
}

void KRTAppsFlyerProvider::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetBool(APPSFLYER_QNID_EVENT_SENT_KEY, appsFlyerQNIDEventSent);
}

void KRTAppsFlyerProvider::LoadMyData(KRTIStorageReader& argReader) {
    appsFlyerQNIDEventSent = argReader.GetBool(APPSFLYER_QNID_EVENT_SENT_KEY, false);
}

void KRTAppsFlyerProvider::onConversionDataSuccess(const std::string& argData) {
    AttributionSdk::WriteLog("didReceiveConversionData", argData);
}

void KRTAppsFlyerProvider::onConversionDataFail(const std::string& argError) {
    AttributionSdk::WriteLog("didReceiveConversionDataWithError", argError);
}

void KRTAppsFlyerProvider::onAppOpenAttribution(const std::string& argData) {
    AttributionSdk::WriteLog("onAppOpenAttribution", argData);
}

void KRTAppsFlyerProvider::onAppOpenAttributionFailure(const std::string& argError) {
    AttributionSdk::WriteLog("onAppOpenAttributionFailure", argError);
}
