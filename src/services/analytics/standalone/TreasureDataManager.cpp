#include "services/analytics/standalone/TreasureDataManager.h"

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/scene/FrameTime.h"

REGISTER_COMPONENT(TreasureDataManager);

void TreasureDataManager::Fields(FieldVisitor& argField) {
    argField("eventFlushInterval", eventFlushInterval);
}

EventTableSdk& TreasureDataManager::sdk() {
    if (!sdkInstance) {
        const std::string treasureDataAPIKey = Settings::GetString("analytics.tableKey");
        if (treasureDataAPIKey.empty()) {
            Log::Error("Treasure Data API key is not set!");
        }
        sdkInstance.emplace(treasureDataAPIKey);
    }
    return *sdkInstance;
}

void TreasureDataManager::RemoveNullValues(KRTTypedParams& argRow) {
    for (const auto& [key, value] : KRTTypedParams(argRow)) {
        if (value.isNull()) {
            argRow.erase(key);
        }
    }
}

void TreasureDataManager::Initialize(const std::string& argDefaultDatabase, const std::string& argDefaultTable,
                                     PopulatePlayerDataDictionaryDel argPopulator, bool argAutoAppendModelInformation) {
    dataPopulator = argPopulator.Weak();
    sdk().Configure({.appInformation = true,
                     .localeInformation = true,
                     .modelInformation = argAutoAppendModelInformation,
                     .recordId = true,
                     .uniqueId = true,
                     .retryUploading = true,
                     .serverUploadTimeColumn = TreasureDataSessions::SERVER_UPLOAD_TIME_STAMP_COLUMN_NAME});
    isInitialized = true;
    StartSession(argDefaultDatabase, argDefaultTable);
    sdk().TrackAppLifecycle();
    for (const TDEvent& event : std::exchange(cachedEvents, {})) {
        LogEvent(event.dbName, event.tableName, event.eventParams, event.onSuccessCB, event.onErrorCB);
    }
    SendQueuedEvents();
    eventFlushTimer = START_FLUSH_INTERVAL;
}

void TreasureDataManager::LogEvent(const std::string& argDatabase, const std::string& argTable, KRTTypedParams argRow,
                                   Action argOnSuccess, EventTableSdk::ErrorCallback argOnError) {
    if (!isInitialized) {
        cachedEvents.push_back({argDatabase, argTable, std::move(argRow), argOnSuccess, argOnError});
        return;
    }
    dataPopulator(argRow);
    RemoveNullValues(argRow);
    sdk().AddEvent(argDatabase, argTable, argRow, argOnSuccess, argOnError);
}

void TreasureDataManager::StartSession(const std::string& argDatabase, const std::string& argTable) {
    sdk().StartSession(argDatabase, argTable);
    sessions.Begin(sdk().sessionId());
}

void TreasureDataManager::EndSession(const std::string& argDatabase, const std::string& argTable) {
    sdk().EndSession(argDatabase, argTable);
}

void TreasureDataManager::SendQueuedEvents() {
    sdk().UploadEvents();
    RestartFlushTimer();
}

void TreasureDataManager::OnFrame() {
    if (eventFlushTimer > 0) {
        eventFlushTimer -= FrameTime::current().deltaTime;
        if (eventFlushTimer <= 0) {
            SendQueuedEvents();
        }
    }
}
