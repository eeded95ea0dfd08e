/*
 * Writes table events, sessions and settings as lines of a local log. Every write passes through
 * Record, which refuses it without an API key. AddEvent is the one call that reports the outcome,
 * both as its return value and through a posted callback.
 */
#include "platform/sdk/EventTableSdk.h"

#include "platform/base/Random.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/SdkStore.h"

namespace platform {

EventTableSdk::EventTableSdk(const std::string& apiKey)
    : hasKey_(!apiKey.empty()), userId_(SdkStore::Identifier("eventTable")) {
    // If the store gives no identifier, a new one is made that lasts only as long as this object.
    if (userId_.empty()) {
        userId_ = NewGuid();
    }
}

void EventTableSdk::Configure(const Options& options) {
    Record("configure", {{"appInformation", options.appInformation},
                         {"localeInformation", options.localeInformation},
                         {"modelInformation", options.modelInformation},
                         {"recordId", options.recordId},
                         {"uniqueId", options.uniqueId},
                         {"retryUploading", options.retryUploading},
                         {"serverUploadTimeColumn", options.serverUploadTimeColumn}});
}

void EventTableSdk::TrackAppLifecycle() {
    Record("appOpened", {{"user", userId_}});
}

void EventTableSdk::StartSession(const std::string& database, const std::string& table) {
    sessionId_ = NewGuid();
    Record("startSession", {{"database", database}, {"table", table}, {"session", sessionId_}});
}

void EventTableSdk::EndSession(const std::string& database, const std::string& table) {
    // The exchange puts the session id in the record and clears it in one step, so ending again
    // without a new start records an empty session.
    Record("endSession", {{"database", database}, {"table", table}, {"session", std::exchange(sessionId_, {})}});
}

bool EventTableSdk::AddEvent(const std::string& database, const std::string& table, const JsonObject& row,
                             Action onSuccess, ErrorCallback onError, Files::Durability durability,
                             const std::string& recordId) {
    JsonObject details{{"database", database}, {"table", table}};
    // The id goes beside the row under the same name that the log is searched by below; without
    // one, equal rows are each stored.
    if (!recordId.empty()) {
        details.Append(std::string(RECORD_ID), recordId);
    }
    details.Append("row", row);
    // What the table holds is what its log holds: a row that a power cut took back is not held, and is stored again.
    const bool recorded = hasKey_ && ((!recordId.empty() && LOG.Holds("event", RECORD_ID, recordId)) ||
                                      Record("event", details, durability));
    // A row already held counts as recorded, so a repeat also gets onSuccess. At most one of the
    // two callbacks is posted, and neither runs inside this call.
    if (recorded && onSuccess) {
        Scene::Post(std::move(onSuccess));
    } else if (!recorded && onError) {
        Scene::Post([onError] { onError("storage_error", "The row was not recorded"); });
    }
    return recorded;
}

void EventTableSdk::UploadEvents() {
    Record("uploadRequested");
}

bool EventTableSdk::Record(std::string_view call, const JsonObject& details, Files::Durability durability) const {
    // Without a key the log is not touched at all.
    return hasKey_ && LOG.Append(call, details, durability);
}

}  // namespace platform
