#pragma once

#include <vector>

#include "platform/sdk/EventTableSdk.h"
#include "services/KRTPendingCallbacks.h"
#include "services/analytics/KRTIAnalyticsProvider.h"
#include "services/analytics/providers/TreasureDataSessions.h"

/// Serves the table service: each event is a row, and the first row of a burst starts the countdown to an upload.
class KRTTreasureDataAnalyticsProvider : public KRTIAnalyticsProvider {
public:
    /// A column's name and its getter, read for every row. A null value leaves the column out.
    using Column = std::pair<std::string, Callback<Json()>>;

    static constexpr const char* TREASURE_DATA_EVENT_NAME_COLUMN = "td_session_event";
    inline static Static<bool> debugLogEvents{false};

    KRTTreasureDataAnalyticsProvider(const std::string& argApiKey, std::string argDatabase, std::string argTable,
                                     float argSendQueuedEventsDelay, bool argAutoAppendModel,
                                     std::vector<Column> argAlwaysAddParameters);

    /// The service's user id; empty until the provider exists, and once it is disabled.
    static std::string GetTreasureDataUdid() { return *treasureDataUUID; }
    /// Answers once the id is known, or with the empty text once the provider is disabled.
    static void GetTreasureDataUdidAsync(Callback<void(const std::string&)> argCallback);
    static void AnalyticsDisabled();

    void StartSession();
    void EndSession();
    void OnAppPause() { EndSession(); }
    void OnAppResume() { StartSession(); }
    void SerializeTreasureDataToPrefs() const { sessions.Save(); }
    void LoadTreasureDataFromPrefs() { sessions.Load(); }

    const std::string& GetCurentTreasureDataSession() const { return sessions.currentSessionID; }
    const std::string& previousTDSessionId() const { return sessions.previousSessionID; }
    DateTime previousTDSessionDate() const { return sessions.previousSessionDate; }
    DateTime firstTDSessionDate() const { return sessions.firstSessionDate; }

    bool LogEventIfSupported(const std::shared_ptr<const KRTIAnalyticsEvent>& argEvent) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void RegisterUserIdentifiers(KRTTextParams& argIdentifiers) override;

private:
    inline static Static<std::string> treasureDataUUID{};
    inline static Static<bool> providerDisabled{false};
    inline static Static<KRTPendingCallbacks<const std::string&>> waitingOnTreasureDataId{};

    EventTableSdk sdk;
    std::string treasureDataDatabaseName;
    std::string treasureDataTableName;
    std::vector<Column> alwaysAddParameters;
    TreasureDataSessions sessions;
    float sendQueueDelay;
    float currQueueTime = 0;
};
