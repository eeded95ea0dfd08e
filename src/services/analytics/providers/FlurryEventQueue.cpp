/*
 * Tries each event at once and keeps the failed ones in order for a later attempt. TryLog reports
 * Failed without an active session, so events logged before the session starts are held too.
 */
#include "services/analytics/providers/FlurryEventQueue.h"

using SessionAnalyticsSdk::RecordStatus;

namespace {

RecordStatus TryLog(const std::string& argName, const KRTTextParams& argParams) {
    return SessionAnalyticsSdk::isSessionActive() ? SessionAnalyticsSdk::LogEvent(argName, argParams)
                                                  : RecordStatus::Failed;
}

}  // namespace

RecordStatus FlurryEventQueue::LogOrHold(const std::string& argName, const KRTTextParams& argParams) {
    const RecordStatus status = TryLog(argName, argParams);
    if (status == RecordStatus::Failed) {
        queuedEvents.emplace_back(argName, argParams);
        // Checked after adding, so a capacity of 0 holds nothing.
        if (queuedEvents.size() > capacity) {
            queuedEvents.pop_front();
        }
    }
    return status;
}

void FlurryEventQueue::SendQueuedEvents() {
    // An event leaves the queue only after it was taken, so a failure keeps it in front.
    while (!queuedEvents.empty() &&
           TryLog(queuedEvents.front().first, queuedEvents.front().second) != RecordStatus::Failed) {
        queuedEvents.pop_front();
    }
}

void FlurryEventQueue::SendOnceSessionIsActive() {
    if (!sessionWasActivated && SessionAnalyticsSdk::isSessionActive()) {
        sessionWasActivated = true;
        SendQueuedEvents();
    }
}
