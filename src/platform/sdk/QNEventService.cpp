/*
 * Queues events and session marks in memory and appends them to the local log as one batch, on
 * request or once enough of them wait. The endpoint, logging and upload count are shared by all
 * services, while each service has its own target, queue and callback.
 */
#include "platform/sdk/QNEventService.h"

#include "platform/base/Log.h"
#include "platform/base/Statics.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

struct Options {
    std::string endpoint;
    bool logging = false;
    int autoUploadCount = 0;
};
Static<Options> options;

}  // namespace

void QNEventService::setEndpoint(const std::string& endpoint) {
    options->endpoint = endpoint;
}

void QNEventService::setLogging(bool enabled) {
    options->logging = enabled;
}

void QNEventService::enableAutoUploadEvents(int maxCacheSize) {
    options->autoUploadCount = maxCacheSize;
}

bool QNEventService::isAutoUploadEventsEnabled() {
    // Zero, the initial value, or a negative count leaves uploading to explicit calls.
    return options->autoUploadCount > 0;
}

std::shared_ptr<QNEventService> QNEventService::initQNES(const std::string& database, const std::string& table,
                                                         const std::string& applicationName) {
    if (database.empty() || table.empty()) {
        return nullptr;
    }
    auto service = std::make_shared<QNEventService>();
    service->target_ = {{"database", database}, {"table", table}, {"application", applicationName}};
    return service;
}

void QNEventService::addEvent(const std::string& table, const JsonObject& row) {
    Cache({{"table", table}, {"row", row}});
}

void QNEventService::startSession(const std::string& table) {
    Cache({{"table", table}, {"session", "start"}});
}

void QNEventService::endSession(const std::string& table) {
    Cache({{"table", table}, {"session", "end"}});
}

void QNEventService::uploadEvents() {
    const bool written =
        LOG.Append("batch", {{"endpoint", options->endpoint}, {"target", target_}, {"rows", waiting_}});
    // A batch that was not written stays queued and goes out with the next upload.
    if (written) {
        waiting_.clear();
    }
    Scene::Post(written ? callback_.onSuccess : callback_.onError);
}

void QNEventService::Cache(JsonObject entry) {
    waiting_.emplace_back(std::move(entry));
    if (options->logging) {
        // This must come before the upload below, which may empty the queue that back() reads.
        Log::Info("Event service: " + waiting_.back().ToString());
    }
    // With a count of 3, the third entry uploads; if that fails, the fourth makes 4 >= 3 and tries
    // again.
    if (isAutoUploadEventsEnabled() && std::ssize(waiting_) >= options->autoUploadCount) {
        uploadEvents();
    }
}

}  // namespace platform
