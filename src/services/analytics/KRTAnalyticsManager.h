#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "core/app/KRTShellServices.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "services/KRTPendingCallbacks.h"
#include "services/analytics/KRTIAnalyticsProvider.h"

/// The one way to report an event. It hands each to every active provider, and holds them until the providers are
/// ready.
class KRTAnalyticsManager : public KRTSingletonManagerBehaviour<KRTAnalyticsManager>, public KRTIAnalyticsService {
public:
    static constexpr size_t QUEUE_LIMIT = 100;
    /// How many of the events held back are handed on in a frame once the providers are ready. After them, the
    /// callbacks that waited are answered one a frame, in the order they came, so that no frame does all that waited.
    static constexpr size_t HELD_EVENTS_A_FRAME = 10;

    /// Makes the event and logs it, if there is an analytics manager: `KRTAnalyticsManager::Log<LevelWon>(score)`.
    template <std::derived_from<KRTIAnalyticsEvent> Event, typename... Args>
    static void Log(Args&&... argArguments) {
        if (const auto manager = instance()) {
            manager->LogEvent(std::make_shared<Event>(std::forward<Args>(argArguments)...));
        }
    }
    static std::string GetBreadcrumbNameForAnalyticsEvent(const KRTIAnalyticsEvent& argEvent);

    /// Never throws. A provider that does is logged, and those after it miss the event. Whether every provider took
    /// it: false for one that a provider refused or threw at, and for one held back until the providers are ready,
    /// which is handed on later; so a caller that notes what was sent notes only what gave true.
    bool LogEvent(std::shared_ptr<const KRTIAnalyticsEvent> argEvent);
    /// Runs the callback once the providers are ready and those that came before it have run; at once if they have.
    void RegisterCallbackOnInitialization(Action argCallback) override;
    void RegisterUserIdentifiers(KRTTextParams& argIdentifiers);
    /// Adds the columns that every table row carries.
    virtual void PopulateAllTreasureDataParameters(KRTTypedParams& /*argParams*/) {}

    bool isInitialized() const { return initialized; }

    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    std::string analyticsUserId() override;
    void SetCrashReportKey(const std::string& argKey, const std::string& argValue) override;
    void LeaveCrashBreadcrumb(const std::string& argMessage) override;
    void DeleteOutsideData() override;

protected:
    /// Fills `activeProviders`, and calls back once all of them are ready.
    virtual void InitializeProviders(Action argOnInitialized) = 0;

    std::vector<std::shared_ptr<KRTIAnalyticsProvider>> activeProviders;

private:
    void OnAfterInitialized();
    /// Hands on some of what waited for the providers: a few of the events, else one callback.
    void CatchUp();
    bool hasCaughtUp() const { return queuedEvents.empty() && waitingOnInit.isEmpty(); }
    bool HandOn(const std::shared_ptr<const KRTIAnalyticsEvent>& argEvent);

    bool initialized = false;
    std::deque<std::shared_ptr<const KRTIAnalyticsEvent>> queuedEvents;
    KRTPendingCallbacks<> waitingOnInit;
};
