#pragma once

#include <memory>
#include <string>

#include "platform/base/Callback.h"
#include "platform/sdk/TelemetryLog.h"

namespace platform {

/// Hears how an upload of the event service went.
struct QNCallback {
    Action onSuccess;
    Action onError;
};

/// Stands in for the studio's own event-upload library. Rows wait in memory; an upload moves them to the local log.
class QNEventService {
public:
    static constexpr TelemetryLog LOG{"event-service"};

    static void setEndpoint(const std::string& endpoint);
    static void setLogging(bool enabled);
    /// Uploads whenever that many rows wait.
    static void enableAutoUploadEvents(int maxCacheSize);
    static bool isAutoUploadEventsEnabled();
    /// None without a database and a table.
    static std::shared_ptr<QNEventService> initQNES(const std::string& database, const std::string& table,
                                                    const std::string& applicationName);

    void setUploadEventsCallBack(QNCallback callback) { callback_ = std::move(callback); }
    void addEvent(const std::string& table, const JsonObject& row);
    void startSession(const std::string& table);
    void endSession(const std::string& table);
    void uploadEvents();

private:
    void Cache(JsonObject entry);

    JsonObject target_;
    JsonArray waiting_;
    QNCallback callback_;
};

}  // namespace platform
