#include "services/analytics/providers/KRTFirebaseAnalyticsProvider.h"

#include "services/crash/KRTFirebaseHandler.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"

namespace {

void ApplyCollectionChoices(bool argCollect) {
    const bool personalize = argCollect && !KRTUserDataRightsFlagHandler::instance()->CCPA_HasUserOptedOut();
    AnalyticsSuite::SetCollectionEnabled(argCollect);
    AnalyticsSuite::SetUserProperty(AnalyticsSuite::ALLOW_AD_PERSONALIZATION_SIGNALS, personalize ? "true" : "false");
}

}  // namespace

KRTFirebaseAnalyticsProvider::KRTFirebaseAnalyticsProvider() {
    if (KRTFirebaseHandler::isFirebaseInitialized()) {
        OnFirebaseInitialized();
    } else {
        KRTFirebaseHandler::AddOnFirebaseInitializedListener(
            Bind(this, &KRTFirebaseAnalyticsProvider::OnFirebaseInitialized));
    }
}

void KRTFirebaseAnalyticsProvider::DisableAnalytics() {
    *providerDisabled = true;
    ApplyCollectionChoices(false);
}

void KRTFirebaseAnalyticsProvider::OnFirebaseInitialized() {
    ApplyCollectionChoices(!*providerDisabled);
    if (!*providerDisabled) {
        GetInstanceIdAsync(Bind(this, [this](const std::string& argId) { instanceId = argId; }));
        SendQueuedEvents();
    }
}

void KRTFirebaseAnalyticsProvider::GetInstanceIdAsync(Callback<void(const std::string&)> argCallback) {
    AnalyticsSuite::GetInstanceId([argCallback](const SdkResult& argResult) { argCallback(argResult.value); });
}

void KRTFirebaseAnalyticsProvider::SendQueuedEvents() {
    while (KRTFirebaseHandler::isFirebaseInitialized() && !*providerDisabled && !firebaseAnalyticsEventQueue.empty()) {
        const auto event = std::move(firebaseAnalyticsEventQueue.front());
        firebaseAnalyticsEventQueue.pop_front();
        parameterDictionary.clear();
        event->FillFirebaseAnalyticsParams(parameterDictionary);
        AnalyticsSuite::LogEvent(event->firebaseAnalyticsEventName(), parameterDictionary);
    }
}

bool KRTFirebaseAnalyticsProvider::FireDailyEvent(const std::string& argName) {
    LogEventIfSupported(std::make_shared<FirebaseAnalyticsDailyEvent>(argName));
    return true;
}

bool KRTFirebaseAnalyticsProvider::LogEventIfSupported(const std::shared_ptr<const KRTIAnalyticsEvent>& argEvent) {
    if (auto event = std::dynamic_pointer_cast<const KRTIFirebaseAnalyticsEvent>(argEvent);
        event && !*providerDisabled) {
        firebaseAnalyticsEventQueue.push_back(std::move(event));
    }
    SendQueuedEvents();
    return true;
}

void KRTFirebaseAnalyticsProvider::RegisterUserIdentifiers(KRTTextParams& argIdentifiers) {
    if (!instanceId.empty()) {
        argIdentifiers["GFBAppInstanceID"] = instanceId;
    }
}
