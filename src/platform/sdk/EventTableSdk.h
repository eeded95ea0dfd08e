#pragma once

#include <string>

#include "platform/base/Callback.h"
#include "platform/sdk/TelemetryLog.h"

namespace platform {

/// Stands in for the analytics SDK that stores events as rows of a table. Without an API key it records nothing.
class EventTableSdk {
public:
    static constexpr TelemetryLog LOG{"event-table"};
    /// Beside the row in its line of the log.
    static constexpr std::string_view RECORD_ID = "recordId";

    /// What the SDK adds to each row, and does, by itself.
    struct Options {
        bool appInformation = false;
        bool localeInformation = false;
        bool modelInformation = false;
        bool recordId = false;
        bool uniqueId = false;
        bool retryUploading = false;
        std::string serverUploadTimeColumn;
    };
    using ErrorCallback = Callback<void(const std::string& code, const std::string& detail)>;

    explicit EventTableSdk(const std::string& apiKey);

    /// Never empty, and the same on every run.
    const std::string& userId() const { return userId_; }
    const std::string& sessionId() const { return sessionId_; }

    void Configure(const Options& options);
    void TrackAppLifecycle();
    void StartSession(const std::string& database, const std::string& table);
    void EndSession(const std::string& database, const std::string& table);
    /// Takes the row at once; the callbacks run on a later frame. Synced, the row is on the disk when this returns.
    /// Whether the row was stored: false, as `onError` says later, for one refused (a full disk, a log that cannot be
    /// written, no API key). A row with a record id that the table already holds is not stored again, and counts as
    /// stored: so the same row sent twice, as after a kill before its sending was noted, is one row.
    bool AddEvent(const std::string& database, const std::string& table, const JsonObject& row, Action onSuccess = {},
                  ErrorCallback onError = {}, Files::Durability durability = Files::Durability::Cached,
                  const std::string& recordId = {});
    /// Notes the request. The rows stay on this machine.
    void UploadEvents();

private:
    bool Record(std::string_view call, const JsonObject& details = {},
                Files::Durability durability = Files::Durability::Cached) const;

    bool hasKey_;
    std::string userId_;
    std::string sessionId_;
};

}  // namespace platform
