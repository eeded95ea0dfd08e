#include "services/analytics/providers/KRTTreasureDataAnalyticsProvider.h"

#include "core/logging/KRTLogger.h"
#include "platform/base/Log.h"

KRTTreasureDataAnalyticsProvider::KRTTreasureDataAnalyticsProvider(const std::string& argApiKey,
                                                                   std::string argDatabase, std::string argTable,
                                                                   float argSendQueuedEventsDelay,
                                                                   bool argAutoAppendModel,
                                                                   std::vector<Column> argAlwaysAddParameters)
    : sdk(argApiKey),
      treasureDataDatabaseName(std::move(argDatabase)),
      treasureDataTableName(std::move(argTable)),
      alwaysAddParameters(std::move(argAlwaysAddParameters)),
      sendQueueDelay(argSendQueuedEventsDelay) {
    if (argApiKey.empty()) {
        KRTLogger::LogError("Treasure Data API key is not set!");
    }
    *treasureDataUUID = sdk.userId();
    // What a waiter throws must not keep analytics from starting.
    Log::Guarded([] { waitingOnTreasureDataId->Answer(*treasureDataUUID); });

    sdk.Configure({.appInformation = true,
                   .modelInformation = argAutoAppendModel,
                   .recordId = true,
                   .uniqueId = true,
                   .retryUploading = true,
                   .serverUploadTimeColumn = TreasureDataSessions::SERVER_UPLOAD_TIME_STAMP_COLUMN_NAME});
    LoadTreasureDataFromPrefs();
    StartSession();
    sdk.TrackAppLifecycle();
}

void KRTTreasureDataAnalyticsProvider::GetTreasureDataUdidAsync(Callback<void(const std::string&)> argCallback) {
    if (*providerDisabled || !treasureDataUUID->empty()) {
        argCallback(*treasureDataUUID);
    } else {
        waitingOnTreasureDataId->Add(std::move(argCallback));
    }
}

void KRTTreasureDataAnalyticsProvider::AnalyticsDisabled() {
    *providerDisabled = true;
    treasureDataUUID->clear();
    waitingOnTreasureDataId->Answer("");
}

void KRTTreasureDataAnalyticsProvider::StartSession() {
    sdk.StartSession(treasureDataDatabaseName, treasureDataTableName);
    sessions.Begin(sdk.sessionId());
}

void KRTTreasureDataAnalyticsProvider::EndSession() {
    sdk.EndSession(treasureDataDatabaseName, treasureDataTableName);
}

bool KRTTreasureDataAnalyticsProvider::LogEventIfSupported(const std::shared_ptr<const KRTIAnalyticsEvent>& argEvent) {
    const auto* event = dynamic_cast<const KRTITreasureDataEvent*>(argEvent.get());
    if (!event) {
        return true;
    }
    KRTTypedParams row{{TREASURE_DATA_EVENT_NAME_COLUMN, event->tdEventName()}};
    for (const auto& [column, getter] : alwaysAddParameters) {
        if (Json value = column.empty() ? Json() : getter(); !value.isNull()) {
            row[column] = std::move(value);
        }
    }
    event->FillTreasureDataParams(row);

    if (currQueueTime <= 0) {
        currQueueTime = sendQueueDelay;
    }
    return sdk.AddEvent(treasureDataDatabaseName, treasureDataTableName, row, {}, {},
                        argEvent->mustReachTheDisk() ? Files::Durability::Synced : Files::Durability::Cached,
                        argEvent->identity());
}

void KRTTreasureDataAnalyticsProvider::DoUpdate(KRTTimeVals argTimeVals) {
    if (currQueueTime > 0) {
        currQueueTime -= argTimeVals.deltaRealTime();
        if (currQueueTime <= 0) {
            sdk.UploadEvents();
        }
    }
}

void KRTTreasureDataAnalyticsProvider::RegisterUserIdentifiers(KRTTextParams& argIdentifiers) {
    if (!treasureDataUUID->empty()) {
        argIdentifiers["TDUUID"] = *treasureDataUUID;
    }
}
