#pragma once

#include "platform/scene/Component.h"
#include "services/analytics/providers/FlurryEventQueue.h"

/// The session-analytics service on its own, for a game without the analytics manager.
class FlurryManager : public Component {
public:
    using RecordStatus = SessionAnalyticsSdk::RecordStatus;

    void StartSession(const std::string& argApiKey) { SessionAnalyticsSdk::BuildSession(argApiKey, false); }
    bool IsSessionActive() const { return SessionAnalyticsSdk::isSessionActive(); }
    /// An event that fails is held.
    RecordStatus LogEvent(const std::string& argName, const KRTTextParams& argParams = {}) {
        return flurryEventQueue.LogOrHold(argName, argParams);
    }
    RecordStatus LogEvent(const std::string& argName, const std::string& argKey, const std::string& argValue) {
        return LogEvent(argName, {{argKey, argValue}});
    }
    void SendQueuedEvents() { flurryEventQueue.SendQueuedEvents(); }
    void SetDataSaleOptOut(bool argUserOptedOut) { SessionAnalyticsSdk::SetDataSaleOptOut(argUserOptedOut); }

    void OnStart() override;
    void OnFrame() override { flurryEventQueue.SendOnceSessionIsActive(); }

private:
    FlurryEventQueue flurryEventQueue;
};
