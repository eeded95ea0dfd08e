#pragma once

#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/sdk/EventTableSdk.h"
#include "services/analytics/KRTAnalyticsEvents.h"
#include "services/analytics/providers/TreasureDataSessions.h"

/// The table service on its own, for a game without the analytics manager. It uploads at a fixed rhythm.
class TreasureDataManager : public Component {
public:
    /// Adds the player's data to every row.
    using PopulatePlayerDataDictionaryDel = Callback<void(KRTTypedParams&)>;

    static constexpr float START_FLUSH_INTERVAL = 3;

    static void RemoveNullValues(KRTTypedParams& argRow);

    void Initialize(const std::string& argDefaultDatabase, const std::string& argDefaultTable,
                    PopulatePlayerDataDictionaryDel argPopulator, bool argAutoAppendModelInformation);
    bool IsInitialized() const { return isInitialized; }
    /// Before `Initialize` the row waits.
    void LogEvent(const std::string& argDatabase, const std::string& argTable, KRTTypedParams argRow,
                  Action argOnSuccess = {}, EventTableSdk::ErrorCallback argOnError = {});
    void StartSession(const std::string& argDatabase, const std::string& argTable);
    void EndSession(const std::string& argDatabase, const std::string& argTable);

    void SendQueuedEvents();
    void RestartFlushTimer() { eventFlushTimer = eventFlushInterval; }
    /// Never brings an upload forward.
    void ResetFlushTimeTo(float argSeconds) { eventFlushTimer = std::max(eventFlushTimer, argSeconds); }

    void LoadData() { sessions.Load(); }
    void SaveData() const { sessions.Save(); }
    const TreasureDataSessions& sessionHistory() const { return sessions; }
    std::string treasureDataUUID() const { return sdkInstance ? sdkInstance->userId() : std::string(); }

    void Fields(FieldVisitor& argField) override;
    void OnFrame() override;

private:
    struct TDEvent {
        std::string dbName;
        std::string tableName;
        KRTTypedParams eventParams;
        Action onSuccessCB;
        EventTableSdk::ErrorCallback onErrorCB;
    };

    EventTableSdk& sdk();

    float eventFlushInterval = 15;

    std::optional<EventTableSdk> sdkInstance;
    TreasureDataSessions sessions;
    PopulatePlayerDataDictionaryDel dataPopulator;
    std::vector<TDEvent> cachedEvents;
    float eventFlushTimer = 0;
    bool isInitialized = false;
};
