/*
 * Hands each logged event to the active providers and leaves a crash breadcrumb for it. Until the
 * providers are initialized, LogEvent only queues. After that DoUpdate empties the queue in small
 * portions, and new events join its end until it has run out, which keeps them in order. Callbacks
 * waiting for initialization are answered only once the queue is empty.
 */
#include "services/analytics/KRTAnalyticsManager.h"

#include "core/logging/KRTLogger.h"
#include "platform/sdk/AttributionSdk.h"
#include "services/analytics/providers/KRTTreasureDataAnalyticsProvider.h"
#include "services/crash/KRTFirebaseCrashlytics.h"
#include "services/crash/KRTFirebaseHandler.h"

// An event may implement several interfaces, and the first match in this order names it: a
// KRTFlurryTdEventBase gives its Treasure Data name, a KRTKochavaFaEventBase its Firebase name.
// The casts must be dynamic, because the interfaces inherit their base virtually.
std::string KRTAnalyticsManager::GetBreadcrumbNameForAnalyticsEvent(const KRTIAnalyticsEvent& argEvent) {
    if (const auto* event = dynamic_cast<const KRTIFirebaseAnalyticsEvent*>(&argEvent)) {
        return event->firebaseAnalyticsEventName();
    }
    if (const auto* event = dynamic_cast<const KRTITreasureDataEvent*>(&argEvent)) {
        return event->tdEventName();
    }
    if (const auto* event = dynamic_cast<const KRTIFlurryEvent*>(&argEvent)) {
        return event->flurryEventName();
    }
    if (const auto* event = dynamic_cast<const KRTIKochavaEvent*>(&argEvent)) {
        return event->kochavaEventName();
    }
    if (const auto* event = dynamic_cast<const KRTIAppsFlyerEvent*>(&argEvent)) {
        return event->appsFlyerEventName();
    }
    return "Unnamed_Event";
}

// False is also the answer for an event that was merely queued, so it does not tell the caller
// that the event is lost.
bool KRTAnalyticsManager::LogEvent(std::shared_ptr<const KRTIAnalyticsEvent> argEvent) {
    if (!argEvent) {
        return false;
    }
    if (!initialized) {
        queuedEvents.push_back(std::move(argEvent));
        if (queuedEvents.size() >= QUEUE_LIMIT) {
            queuedEvents.pop_front();
        }
        return false;
    }
    // While those held back are still handed on, a new one goes after them.
    if (!queuedEvents.empty()) {
        queuedEvents.push_back(std::move(argEvent));
        return false;
    }
    return HandOn(argEvent);
}

bool KRTAnalyticsManager::HandOn(const std::shared_ptr<const KRTIAnalyticsEvent>& argEvent) {
    const KRTIAnalyticsEvent& event = *argEvent;
    bool taken = true;
    try {
        // The loop runs over a copy, so the list of providers may change while one of them logs.
        for (const auto& provider : std::vector(activeProviders)) {
            // The &= does not short-circuit, so the remaining providers are still asked after one
            // returns false.
            taken &= provider->LogEventIfSupported(argEvent);
        }
    } catch (const std::exception& exception) {
        taken = false;
        KRTLogger::LogErrorFormat("KRTAnalytics.LogEvent() - Unable to log Analytic: {0} Reason: {1}",
                                  TypeName(typeid(event)), exception);
        KRTLogger::LogException(exception);
    }
    KRTFirebaseCrashlytics::Log("[Analytics]: " + GetBreadcrumbNameForAnalyticsEvent(event));
    return taken;
}

void KRTAnalyticsManager::RegisterCallbackOnInitialization(Action argCallback) {
    if (initialized && hasCaughtUp()) {
        argCallback();
    } else {
        waitingOnInit.Add(std::move(argCallback));
    }
}

void KRTAnalyticsManager::RegisterUserIdentifiers(KRTTextParams& argIdentifiers) {
    for (const auto& provider : activeProviders) {
        provider->RegisterUserIdentifiers(argIdentifiers);
    }
}

void KRTAnalyticsManager::DoFirstUpdate() {
    if (!initialized) {
        InitializeProviders(Bind(this, &KRTAnalyticsManager::OnAfterInitialized));
    }
}

void KRTAnalyticsManager::DoUpdate(KRTTimeVals argTimeVals) {
    // By index, because a provider may be added or removed meanwhile.
    for (size_t i = 0; i < activeProviders.size(); ++i) {
        activeProviders[i]->DoUpdate(argTimeVals);
    }
    if (initialized) {
        CatchUp();
    }
}

// What waited is handed on from the next update, a little each frame.
void KRTAnalyticsManager::OnAfterInitialized() {
    initialized = true;
}

void KRTAnalyticsManager::CatchUp() {
    // Callbacks are answered only in an update that finds the queue empty. If the portion were 10,
    // 25 held events would go out over three updates, and the first answer would come in the
    // fourth.
    if (queuedEvents.empty()) {
        waitingOnInit.AnswerFirst();
        return;
    }
    for (size_t handed = 0; handed < HELD_EVENTS_A_FRAME && !queuedEvents.empty(); ++handed) {
        const std::shared_ptr<const KRTIAnalyticsEvent> event = std::move(queuedEvents.front());
        // Popped before it is handed on, so the queue is already in order if a provider logs
        // another event meanwhile.
        queuedEvents.pop_front();
        HandOn(event);
    }
}

std::string KRTAnalyticsManager::analyticsUserId() {
    return KRTTreasureDataAnalyticsProvider::GetTreasureDataUdid();
}

void KRTAnalyticsManager::SetCrashReportKey(const std::string& argKey, const std::string& argValue) {
    KRTFirebaseCrashlytics::SetCustomKey(argKey, argValue);
}

void KRTAnalyticsManager::LeaveCrashBreadcrumb(const std::string& argMessage) {
    KRTFirebaseCrashlytics::Log(argMessage);
}

void KRTAnalyticsManager::DeleteOutsideData() {
    if (KRTFirebaseHandler::isFirebaseInitialized()) {
        // Collection is switched off before the reset, so that no new data is gathered after it.
        AnalyticsSuite::SetCollectionEnabled(false);
        AnalyticsSuite::SetUserProperty(AnalyticsSuite::ALLOW_AD_PERSONALIZATION_SIGNALS, "false");
        AnalyticsSuite::ResetData();
    }
    if (!AttributionSdk::isStopped()) {
        AttributionSdk::Stop();
    }
}
