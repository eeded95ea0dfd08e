#pragma once

#include <deque>
#include <limits>

#include "platform/sdk/SessionAnalyticsSdk.h"
#include "services/analytics/KRTAnalyticsEvents.h"

/// Logs events with the session-analytics SDK, and holds those that it does not take.
class FlurryEventQueue {
public:
    /// Beyond its capacity it drops the oldest event.
    explicit FlurryEventQueue(size_t argCapacity = std::numeric_limits<size_t>::max()) : capacity(argCapacity) {}

    SessionAnalyticsSdk::RecordStatus LogOrHold(const std::string& argName, const KRTTextParams& argParams);
    /// Stops at the first event that the SDK does not take.
    void SendQueuedEvents();
    /// Sends the held events the first time the session is seen active, and never again.
    void SendOnceSessionIsActive();

private:
    size_t capacity;
    std::deque<std::pair<std::string, KRTTextParams>> queuedEvents;
    bool sessionWasActivated = false;
};
