#pragma once

#include "core/config/KRTPlatformSchemeStrings.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "platform/base/DateTime.h"
#include "services/network/KRTRESTTypes.h"

class KRTITimeProvider {
public:
    virtual ~KRTITimeProvider() = default;
    virtual DateTime currentTime() const = 0;
};

/// A clock that the player cannot set: the time service's answer plus the real time since. Until one arrives it is the
/// local clock.
class KRTServerTimeManager : public KRTSingletonManagerBehaviour<KRTServerTimeManager>, public KRTITimeProvider {
public:
    using TimeRequestCompleted = Callback<void(DateTime, bool argSucceeded)>;

    DateTime currentTime() const override;
    bool hasEverReceivedServerTime() const { return serverTime != DateTime(); }
    bool lastRequestSucceeded() const { return succeeded; }

    void FetchLatestTimeIfNeeded();
    void FetchLatestTime(TimeRequestCompleted argCallback = {});
    /// Gives the action the time of the last good reply, fetching first if the last one failed.
    void PerformTimeDependentAction(TimeRequestCompleted argAction);
    KRTRESTRequest GetCurrentTimeAsynch(RESTResponseHandler argOnResponse) const;
    void HandleTimeRequestRESTResponse(const KRTRESTResponse& argResponse);

    void Fields(FieldVisitor& argField) override;
    void OnStart() override { FetchLatestTimeIfNeeded(); }

private:
    std::shared_ptr<KRTPlatformSchemeStrings> baseURL;
    std::shared_ptr<KRTPlatformSchemeStrings> getTimeURL;

    DateTime serverTime;
    double lastServerRequestTime = 0;
    bool succeeded = false;
};
